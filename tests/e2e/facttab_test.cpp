// facttab under many schedules: every run must be a clean, well-formed, possibly partial listing.

#include <gtest/gtest.h>

#include <sched.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e_config.h"
#include "harness.h"

namespace {

constexpr int kRunsPerSchedule = 200;

std::array<std::string, 21> factorials() {
  std::array<std::string, 21> text{};
  std::int64_t f = 1;
  for (std::int64_t k = 1; k <= 20; ++k) {
    f *= k;
    text[static_cast<std::size_t>(k)] = std::to_string(f);
  }
  return text;
}

// Checks one listing: lines "map[K]=K!\n", each K once and within 1..20. Returns the number of
// lines, or nothing after describing the fault in `fault`.
std::optional<int> countEntries(const std::string& out, std::string& fault) {
  static const auto expected = factorials();
  static const std::regex line(R"(map\[([1-9][0-9]?)\]=([0-9]+)\n)");
  std::array<bool, 21> seen{};
  int lines = 0;
  for (std::size_t pos = 0; pos < out.size(); ++lines) {
    const std::size_t end = out.find('\n', pos);
    const std::string text = out.substr(pos, end == std::string::npos ? end : end + 1 - pos);
    pos += text.size();
    std::smatch match;
    const std::size_t key = std::regex_match(text, match, line) ? std::stoul(match[1]) : 0;
    if (key < 1 || key > 20 || seen[key] || match[2] != expected[key]) {
      fault = "bad or repeated line: " + text;
      return std::nullopt;
    }
    seen[key] = true;
  }
  return lines;
}

struct Schedule {
  const char* id;
  const char* name;
  std::vector<std::string> prefix;  // runs facttab under this, e.g. pinned to one CPU
  std::vector<std::string> busy;    // a process kept busy beside every run, if any
  std::vector<std::string> args;
};

void PrintTo(const Schedule& schedule, std::ostream* os) {
  *os << schedule.name;
}

class FacttabRuns : public testing::TestWithParam<Schedule> {};

TEST_P(FacttabRuns, EveryRunIsACleanPartialListing) {
  const Schedule& schedule = GetParam();
  std::vector<std::optional<e2e::Background>> hogs(schedule.busy.empty() ? 0 : 2);
  for (auto& hog : hogs)
    hog.emplace(schedule.busy);

  // Runs go in parallel so that the whole batch takes a few seconds, not minutes.
  std::vector<e2e::Result> results(kRunsPerSchedule);
  std::atomic<int> next{0};
  std::vector<std::thread> runners(e2e::parallelRuns != 0
                                       ? e2e::parallelRuns
                                       : std::max(4U, std::thread::hardware_concurrency()));
  for (auto& runner : runners) {
    runner = std::thread([&] {
      e2e::RunOptions options;
      options.prefix = schedule.prefix;
      for (int i = next++; i < kRunsPerSchedule; i = next++) {
        results[static_cast<std::size_t>(i)] = e2e::run(e2e::facttabPath, schedule.args, options);
      }
    });
  }
  for (auto& runner : runners)
    runner.join();

  std::array<int, 21> histogram{};
  for (const auto& result : results) {
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.err, "");
    std::string fault;
    const auto lines = countEntries(result.out, fault);
    ASSERT_TRUE(lines.has_value()) << fault << "\nin:\n" << result.out;
    ++histogram[static_cast<std::size_t>(*lines)];
  }
  std::string summary;
  for (std::size_t k = 0; k < histogram.size(); ++k) {
    if (histogram[k] != 0)
      summary += " " + std::to_string(k) + ":" + std::to_string(histogram[k]);
  }
  std::printf("%s, lines:runs%s\n", schedule.name, summary.c_str());
}

// The CPUs this test may run on, so that the schedules fit any machine or container.
std::vector<std::string> allowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    return {"0"};
  }
  std::vector<std::string> cpus;
  for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) {
      cpus.push_back(std::to_string(cpu));
    }
  }
  return cpus;
}

const std::vector<std::string> kCpus = allowedCpus();
const std::vector<std::string> kPinned = {"taskset", "-c", kCpus.front()};
const std::vector<std::string> kOnBusyCpu = {"taskset", "-c", kCpus.back()};

INSTANTIATE_TEST_SUITE_P(Schedules, FacttabRuns,
                         testing::Values(Schedule{"AsTheyCome", "as they come", {}, {}, {}},
                                         Schedule{"Pinned", "pinned to one CPU", kPinned, {}, {}},
                                         Schedule{"BesideBusyProcess",
                                                  "beside a busy process on its CPU",
                                                  kOnBusyCpu,
                                                  {"taskset", "-c", kCpus.back(), "sh", "-c",
                                                   "while :; do :; done"},
                                                  {}},
                                         Schedule{"WithArguments",
                                                  "with arguments, which change nothing",
                                                  {},
                                                  {},
                                                  {"-x", "", "--", "\xff\xfe", "map[1]=1"}}),
                         [](const testing::TestParamInfo<Schedule>& run) { return run.param.id; });

// A listing that cannot be written is reported, not passed off as a success. A run that lists
// nothing has nothing to lose, so it may succeed; which runs list nothing cannot be told from
// outside, so this samples: nearly every run lists something.
TEST(Facttab, ReportsAnOutputItCannotWrite) {
  e2e::RunOptions toFullDevice;
  toFullDevice.stdoutPath = "/dev/full";
  int failures = 0;
  for (int i = 0; i < 20; ++i) {
    const auto result = e2e::run(e2e::facttabPath, {}, toFullDevice);
    if (result.status == 0) {
      EXPECT_EQ(result.err, "");
    } else {
      ++failures;
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "facttab: cannot write output: No space left on device\n");
    }
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
