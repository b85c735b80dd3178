// facttab: twenty workers compute 1! to 20! and store them in one table under one lock; main
// lists, under the same lock, whatever the table holds the moment it gets the lock.

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "options/platform.h"

namespace {

using Table = std::unordered_map<std::int64_t, std::int64_t>;

// main returns without waiting for its workers, so a worker may still lock and insert while
// the process exits. Neither the lock nor the table may therefore ever be destroyed: both are
// created before main and never freed.
std::mutex& lock = *new std::mutex;

Table* init() {
  auto* table = new Table;
  table->reserve(10);
  return table;
}

Table* const myMap = init();

void test(std::int64_t n) {
  std::int64_t res = 1;
  for (std::int64_t k = 1; k <= n; ++k) {
    res *= k;
  }
  {
    const std::lock_guard guard(lock);
    myMap->insert_or_assign(n, res);
  }
  platform::endDetachedThread();
}

}  // namespace

int main() {
  platform::prepareStreams();
  for (std::int64_t i = 1; i <= 20; ++i) {
    std::thread(test, i).detach();
  }
  {
    const std::lock_guard guard(lock);
    for (const auto& [key, v] : *myMap) {
      std::printf("map[%" PRId64 "]=%" PRId64 "\n", key, v);
    }
  }
  // A listing that did not reach its reader is a failure, not a success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    const std::string reason = std::generic_category().message(errno);
    std::fprintf(stderr, "facttab: cannot write output: %s\n", reason.c_str());
    return 1;
  }
  return 0;
}
