// connecho as a user runs it: the echo line, the parser's messages, exit statuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "connecho_usage.h"
#include "e2e_config.h"
#include "harness.h"

namespace {

// The program name as connecho shows it in its usage header.
const std::string& shownName() {
  static const std::string name = [] {
    const std::string err = e2e::run(e2e::connechoPath, {"-help"}).err;
    const std::string head = "Usage of ";
    const std::size_t end = err.find(":\n");
    if (!err.starts_with(head) || end == std::string::npos) {
      return err;
    }
    return err.substr(head.size(), end - head.size());
  }();
  return name;
}

std::string usage() {
  return connechoUsage(shownName());
}

// The name is the program as invoked. Under a launcher such as an emulator it may be the same
// path in the other system's own form: a drive letter, backslashes.
TEST(Connecho, ShowsTheNameItWasInvokedBy) {
  if (e2e::launcher.empty()) {
    EXPECT_EQ(shownName(), e2e::connechoPath);
  } else {
    std::string path = shownName();
    std::ranges::replace(path, '\\', '/');
    EXPECT_TRUE(path.ends_with(e2e::connechoPath)) << shownName();
  }
}

struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string out;    // the echo line; only on success
  std::string error;  // the error line; only on failure
  bool help = false;
  bool utf8 = true;  // false: an argument is not UTF-8, which a Windows command line cannot carry
};

// Runs that succeed: status 0, the echo on standard output, nothing on standard error.
const Case kEchoes[] = {
    {"Defaults", {}, "user= pwd=****** host=localhost port=3306", ""},
    {"AllFour",
     {"-u", "root", "--pwd=s3cret", "-h", "db.internal", "--port", "0x10"},
     "user=root pwd=****** host=db.internal port=16",
     ""},
    {"AnyOrderSameLine", {"-port=1", "-h=x", "-u", "y"}, "user=y pwd=****** host=x port=1", ""},
    {"BytesUnchanged",
     {"-u", "\xff\xfe \"q\"", "-h", ""},
     "user=\xff\xfe \"q\" pwd=****** host= port=3306",
     "",
     false,
     false},
    {"TextNotAscii",
     {"-u", "用户", "-h=主机.例子"},
     "user=用户 pwd=****** host=主机.例子 port=3306",
     ""},
    {"NextArgumentWhateverItHolds",
     {"-u", "-pwd", "-port", "-5"},
     "user=-pwd pwd=****** host=localhost port=-5",
     ""},
    {"LastOccurrenceWins",
     {"-port", "1", "-port", "2"},
     "user= pwd=****** host=localhost port=2",
     ""},
    {"DoubleDashEnds", {"-u", "a", "--", "-x"}, "user=a pwd=****** host=localhost port=3306", ""},
    {"LoneDashEnds", {"-u", "a", "-", "-x"}, "user=a pwd=****** host=localhost port=3306", ""},
    {"EmptyArgumentEnds", {"", "-x"}, "user= pwd=****** host=localhost port=3306", ""},
    {"PlainWordEnds", {"abc", "-x"}, "user= pwd=****** host=localhost port=3306", ""},
    {"SlashWordEnds", {"/x", "-u", "a"}, "user= pwd=****** host=localhost port=3306", ""},
    {"Int64Limits",
     {"-port", "-9223372036854775808"},
     "user= pwd=****** host=localhost port=-9223372036854775808",
     ""},
};

// Runs the parser rejects: status 2, the error line (none for help) and the usage listing on
// standard error, nothing on standard output.
const Case kRejections[] = {
    {"Undefined", {"-x"}, "", "flag provided but not defined: -x"},
    {"UndefinedWithValueAndTwoDashes", {"--x=1"}, "", "flag provided but not defined: -x"},
    {"NamesAreCaseSensitive", {"-H", "a"}, "", "flag provided but not defined: -H"},
    {"HostWithoutValue", {"-u", "a", "-h"}, "", "flag needs an argument: -h"},
    {"BadSyntax", {"---u"}, "", "bad flag syntax: ---u"},
    {"BadSyntaxEquals", {"-=x"}, "", "bad flag syntax: -=x"},
    {"PortNotANumber",
     {"-port", "08"},
     "",
     R"(invalid value "08" for flag -port: parseInt64: parsing "08": invalid syntax)"},
    {"PortEmpty",
     {"-port="},
     "",
     R"(invalid value "" for flag -port: parseInt64: parsing "": invalid syntax)"},
    {"PortOutOfRange",
     {"--port=9223372036854775808"},
     "",
     R"(invalid value "9223372036854775808" for flag -port: parseInt64: parsing "9223372036854775808": value out of range)"},
    {"PortQuotedValue",
     {"-port", "\t\xff"},
     "",
     R"(invalid value "\t\xff" for flag -port: parseInt64: parsing "\t\xff": invalid syntax)",
     false,
     false},
    {"PortQuotedText",
     {"-port", "\t端口\u200b"},
     "",
     R"(invalid value "\t端口\u200b" for flag -port: parseInt64: parsing "\t端口\u200b": invalid syntax)"},
    {"OnlyTheFirstFailure", {"-port", "5", "-x", "-y"}, "", "flag provided but not defined: -x"},
    {"Help", {"-help"}, "", "", true},
    {"HelpTwoDashes", {"--help"}, "", "", true},
    {"HelpWithValue", {"-help=x", "-x"}, "", "", true},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class CommandLines : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!GetParam().utf8 && e2e::utf8ArgumentsOnly) {
      GTEST_SKIP() << "this system's command line carries UTF-8 text only";
    }
  }
};
class Echoes : public CommandLines {};
class Rejections : public CommandLines {};

TEST_P(Echoes, PrintTheLine) {
  const auto result = e2e::run(e2e::connechoPath, GetParam().args);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

TEST_P(Rejections, ReportOnStandardError) {
  const Case& rejected = GetParam();
  const auto result = e2e::run(e2e::connechoPath, rejected.args);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, rejected.help ? usage() : rejected.error + "\n" + usage());
  EXPECT_EQ(result.status, 2);
}

std::string caseName(const testing::TestParamInfo<Case>& c) {
  return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(Connecho, Echoes, testing::ValuesIn(kEchoes), caseName);
INSTANTIATE_TEST_SUITE_P(Connecho, Rejections, testing::ValuesIn(kRejections), caseName);

// Nothing is left to report a failed write of standard error to; the status stays what it was.
TEST(Connecho, AnUnwritableStandardErrorChangesNoStatus) {
  e2e::RunOptions errorsLost;
  errorsLost.stderrPath = "/dev/full";
  EXPECT_EQ(e2e::run(e2e::connechoPath, {"-x"}, errorsLost).status, 2);
  EXPECT_EQ(e2e::run(e2e::connechoPath, {"-help"}, errorsLost).status, 2);
  errorsLost.stdoutPath = "/dev/full";
  EXPECT_EQ(e2e::run(e2e::connechoPath, {}, errorsLost).status, 1);
}

TEST(Connecho, ReportsAnEchoItCannotWrite) {
  e2e::RunOptions toFullDevice;
  toFullDevice.stdoutPath = "/dev/full";
  const auto result = e2e::run(e2e::connechoPath, {"-u", "a"}, toFullDevice);
  EXPECT_EQ(result.err, "connecho: cannot write output: No space left on device\n");
  EXPECT_EQ(result.status, 1);
}

}  // namespace
