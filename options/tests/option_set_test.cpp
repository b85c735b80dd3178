/*
 * Checks OptionSet's parsing, its usage listing and exitUnlessParsed against exact expected values
 * and text, mostly through the four options bound in Connecho. The table-driven parse tests build
 * a fresh Connecho for each row, so values stored by one row cannot reach the next, and compare
 * the Outcome and, for accepted rows, the bound variables. The usage tests compare whole listings,
 * either with the shared golden text or with one spelled out in place. The code that ends the
 * process runs in death-test children, whose output goes to files that the parent reads once the
 * child has exited.
 */
#include "options/option_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "connecho_usage.h"

namespace options {
namespace {

// The four options exactly as connecho defines them, bound to their own variables.
struct Connecho {
  std::string user;
  std::string pwd;
  std::string host;
  std::int64_t port = 0;
  // Declared after the variables it is bound to, so it is destroyed before them.
  OptionSet set;

  // The registration order (u, pwd, h, port) differs from the listing's sorted order (h, port,
  // pwd, u), so comparing with the golden text also checks the sorting.
  Connecho() {
    set.text(user, "u", "", "用户名,默认为空");
    set.text(pwd, "pwd", "", "密码,默认为空");
    set.text(host, "h", "localhost", "主机名,默认为localhost");
    // This text has a fullwidth comma where the three above have an ASCII one. The golden listing
    // has the same mix, so evening them out here alone fails the usage tests.
    set.integer(port, "port", 3306, "端口号，默认为3306");
  }
  // The set holds the variables' addresses.
  Connecho(const Connecho&) = delete;
  Connecho& operator=(const Connecho&) = delete;
};

struct Values {
  std::string user;
  std::string pwd;
  std::string host;
  std::int64_t port = 0;
};

// Must agree with the defaults registered in Connecho's constructor.
const Values defaults{"", "", "localhost", 3306};

void expectValues(const Connecho& c, const Values& want) {
  EXPECT_EQ(c.user, want.user);
  EXPECT_EQ(c.pwd, want.pwd);
  EXPECT_EQ(c.host, want.host);
  EXPECT_EQ(c.port, want.port);
}

// The brackets keep empty arguments and blanks visible: {"-u", ""} becomes "args: [-u] []".
std::string describe(const std::vector<std::string>& args) {
  std::string text = "args:";
  for (const auto& arg : args) {
    text += " [" + arg + "]";
  }
  return text;
}

// Built for the name "./connecho", so a test comparing with it must pass that same name to usage
// or exitUnlessParsed.
const std::string usageOfConnecho = connechoUsage("./connecho");

TEST(OptionSetDefine, StoresDefaultsAtOnce) {
  const Connecho c;
  expectValues(c, defaults);
}

struct ParsedCase {
  std::vector<std::string> args;
  Values want;
};

// A failed EXPECT does not stop the loop, so the trace is what tells which row it belongs to.
void expectParsed(const std::vector<ParsedCase>& cases) {
  for (const auto& [args, want] : cases) {
    SCOPED_TRACE(describe(args));
    Connecho c;
    const Outcome outcome = c.set.parse(args);
    EXPECT_EQ(outcome.kind, Outcome::Kind::parsed);
    EXPECT_EQ(outcome.error, "");
    expectValues(c, want);
  }
}

// Each stopper is followed by options that would change a value or fail if they were read.
TEST(OptionSetParse, StopsWithoutLookingFurther) {
  // In the last row -port=7 already carries its value, so "8" is a plain word that ends parsing;
  // "-port 9" is never read and port stays 7.
  expectParsed({
      {{}, defaults},
      {{"-pwd", "s"}, {"", "s", "localhost", 3306}},
      {{"-pwd", "s", "", "-u", "late", "-x"}, {"", "s", "localhost", 3306}},
      {{"-pwd", "s", "-", "-u", "late", "-x"}, {"", "s", "localhost", 3306}},
      {{"-pwd", "s", "abc", "-u", "late", "-x"}, {"", "s", "localhost", 3306}},
      {{"-pwd", "s", "/x", "-u", "late", "-x"}, {"", "s", "localhost", 3306}},
      {{"-pwd", "s", "--", "-u", "late", "-x"}, {"", "s", "localhost", 3306}},
      {{"--", "-x"}, defaults},
      {{"--", "--"}, defaults},
      {{"abc"}, defaults},
      {{"-port=7", "8", "-port", "9"}, {"", "", "localhost", 7}},
  });
}

TEST(OptionSetParse, TakesValues) {
  // A value after "=" runs to the argument's end, so -u=a=b stores "a=b". For integers the prefix
  // picks the base: 0x10 is 16, 0X1f is 16 + 15 = 31, and 010 is octal, so 8.
  expectParsed({
      {{"-u=a=b"}, {"a=b", "", "localhost", 3306}},
      {{"-u="}, {"", "", "localhost", 3306}},
      {{"-h="}, {"", "", "", 3306}},
      {{"-u=x"}, {"x", "", "localhost", 3306}},
      {{"--u=x"}, {"x", "", "localhost", 3306}},
      {{"--h", "db"}, {"", "", "db", 3306}},
      {{"-h", "db"}, {"", "", "db", 3306}},
      // The next argument is the value whatever it holds, and parsing goes on after it.
      {{"-u", "-pwd", "-pwd", "s"}, {"-pwd", "s", "localhost", 3306}},
      {{"-u", "--", "-pwd", "s"}, {"--", "s", "localhost", 3306}},
      {{"-u", "", "-pwd", "s"}, {"", "s", "localhost", 3306}},
      {{"-u", "-", "-pwd", "s"}, {"-", "s", "localhost", 3306}},
      {{"-h", "-help"}, {"", "", "-help", 3306}},
      {{"-pwd", "a b\t\n\xff"}, {"", "a b\t\n\xff", "localhost", 3306}},
      {{"-pwd=密码"}, {"", "密码", "localhost", 3306}},
      {{"-port", "-5"}, {"", "", "localhost", -5}},
      {{"-port=0x10"}, {"", "", "localhost", 16}},
      {{"-port", "0X1f"}, {"", "", "localhost", 31}},
      {{"-port", "010"}, {"", "", "localhost", 8}},
      {{"-port", "0"}, {"", "", "localhost", 0}},
      {{"-port=-0x10"}, {"", "", "localhost", -16}},
      {{"-port=+7"}, {"", "", "localhost", 7}},
      {{"-port", "9223372036854775807"},
       {"", "", "localhost", std::numeric_limits<std::int64_t>::max()}},
      {{"--port=-9223372036854775808"},
       {"", "", "localhost", std::numeric_limits<std::int64_t>::min()}},
      // The last occurrence wins, whichever form each one takes.
      {{"-port", "1", "-port", "2"}, {"", "", "localhost", 2}},
      {{"-u", "a", "--u=b", "-u", "c"}, {"c", "", "localhost", 3306}},
      {{"-port", "5", "-h", "db", "-pwd", "s", "-u", "me"}, {"me", "s", "db", 5}},
  });
}

TEST(OptionSetParse, FailsWithOneLine) {
  // Syntax errors repeat the whole argument, while the other messages give the bare name behind
  // one dash: --x=1 is reported as -x. Names match whole, so -user is not taken for -u. A lone -h
  // lacks its value and does not ask for help, because h is the host option here. The expected
  // lines carry no newline.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"-=x"}, "bad flag syntax: -=x"},
      {{"--=x"}, "bad flag syntax: --=x"},
      {{"---u"}, "bad flag syntax: ---u"},
      {{"---"}, "bad flag syntax: ---"},
      {{"-="}, "bad flag syntax: -="},
      {{"-x"}, "flag provided but not defined: -x"},
      {{"--x=1"}, "flag provided but not defined: -x"},
      {{"-x=a=b", "c"}, "flag provided but not defined: -x"},
      {{"-H"}, "flag provided but not defined: -H"},
      {{"-HELP"}, "flag provided but not defined: -HELP"},
      {{"-Port", "5"}, "flag provided but not defined: -Port"},
      {{"-help2"}, "flag provided but not defined: -help2"},
      {{"-u=a", "-user", "b"}, "flag provided but not defined: -user"},
      {{"-h"}, "flag needs an argument: -h"},
      {{"-u", "a", "--port"}, "flag needs an argument: -port"},
      {{"-port="}, R"(invalid value "" for flag -port: parseInt64: parsing "": invalid syntax)"},
      {{"-port", "x"},
       R"(invalid value "x" for flag -port: parseInt64: parsing "x": invalid syntax)"},
      {{"-port", " 1"},
       R"(invalid value " 1" for flag -port: parseInt64: parsing " 1": invalid syntax)"},
      {{"--port=9223372036854775808"},
       R"(invalid value "9223372036854775808" for flag -port: )"
       R"(parseInt64: parsing "9223372036854775808": value out of range)"},
      {{"-port", "\x01\"\n"},
       R"(invalid value "\x01\"\n" for flag -port: parseInt64: parsing "\x01\"\n": invalid syntax)"},
      // Only the first failure counts.
      {{"-x", "-y"}, "flag provided but not defined: -x"},
      {{"-x", "-help"}, "flag provided but not defined: -x"},
      {{"-port", "x", "-y"},
       R"(invalid value "x" for flag -port: parseInt64: parsing "x": invalid syntax)"},
  };
  // The bound variables are not compared here, so the tests set no rule for options read before
  // the failure, such as -u in {"-u", "a", "--port"}.
  for (const auto& [args, line] : cases) {
    SCOPED_TRACE(describe(args));
    Connecho c;
    const Outcome outcome = c.set.parse(args);
    EXPECT_EQ(outcome.kind, Outcome::Kind::failed);
    EXPECT_EQ(outcome.error, line);
  }
}

// Whichever comes first decides: in the last row -help ends parsing before the undefined -x is
// reached, while {"-x", "-help"} in FailsWithOneLine is a failure. A value attached to -help makes
// no difference.
TEST(OptionSetParse, HelpIsAnUndefinedNameNotAnOption) {
  const std::vector<std::vector<std::string>> cases = {
      {"-help"}, {"--help"}, {"-help=x"}, {"-help="}, {"-u", "a", "-help", "-x"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(describe(args));
    Connecho c;
    const Outcome outcome = c.set.parse(args);
    EXPECT_EQ(outcome.kind, Outcome::Kind::help);
    EXPECT_EQ(outcome.error, "");
  }
}

TEST(OptionSetUsage, ListsConnechoOptions) {
  // Guards the golden text itself against an editor turning its tabs into spaces.
  ASSERT_EQ(std::ranges::count(usageOfConnecho, '\t'), 4);
  const Connecho c;
  EXPECT_EQ(c.set.usage("./connecho"), usageOfConnecho);
}

TEST(OptionSetUsage, ShowsDefaultsNotCurrentValues) {
  Connecho c;
  // ASSERT, because the comparison below shows nothing about changed values unless the parse has
  // really stored them.
  ASSERT_EQ(c.set.parse(std::vector<std::string>{"-port", "5", "-h", "db", "-u", "me"}).kind,
            Outcome::Kind::parsed);
  EXPECT_EQ(c.set.usage("./connecho"), usageOfConnecho);
}

TEST(OptionSetUsage, NamesProgramUnchanged) {
  // The list holds char pointers; naming std::string as the loop type is what lets the + below
  // concatenate. "%s\n" would come out altered if the name were used as a format string.
  for (const std::string program : {"", "C:\\Program Files\\connecho.exe", "%s\n"}) {
    EXPECT_EQ(OptionSet().usage(program), "Usage of " + program + ":\n");
  }
}

// The order follows unsigned byte values: B is 0x42, a is 0x61, b is 0x62, and the accented name
// starts with 0xc3. Compared as signed chars, 0xc3 would be negative and come first. "a" precedes
// "a-b" because it is its prefix.
TEST(OptionSetUsage, SortsNamesByBytes) {
  std::string a;
  std::string b;
  std::string upper;
  std::string accented;
  std::int64_t dashed = 0;
  OptionSet set;
  set.text(b, "b", "", "");
  set.text(accented, "\xc3\xa9", "", "");
  set.integer(dashed, "a-b", 0, "");
  set.text(upper, "B", "", "");
  set.text(a, "a", "", "");
  EXPECT_EQ(set.usage("p"),
            "Usage of p:\n"
            "  -B string\n    \t\n"
            "  -a string\n    \t\n"
            "  -a-b int\n    \t\n"
            "  -b string\n    \t\n"
            "  -\xc3\xa9 string\n    \t\n");
}

// The clause is left out for the exact texts "", "0" and "false", even though the option is a text
// one; "00" and "False" do get it. Text defaults are shown quoted and escaped, integers bare, and
// the integer 0 has no clause.
TEST(OptionSetUsage, DefaultClause) {
  struct TextCase {
    std::string defaultValue;
    std::string clause;
  };
  const std::vector<TextCase> texts = {
      {"", ""},
      {"0", ""},
      {"false", ""},
      {"False", R"( (default "False"))"},
      {"00", R"( (default "00"))"},
      {" ", R"( (default " "))"},
      {"a\"b\\\tc", R"( (default "a\"b\\\tc"))"},
      {"主机", R"( (default "主机"))"},
  };
  for (const auto& [defaultValue, clause] : texts) {
    SCOPED_TRACE("text default [" + defaultValue + "]");
    std::string variable;
    OptionSet set;
    // The backquotes must reach the listing unchanged, and the type word must stay "string".
    set.text(variable, "o", defaultValue, "use `it`");
    EXPECT_EQ(variable, defaultValue);
    EXPECT_EQ(set.usage("p"), "Usage of p:\n  -o string\n    \tuse `it`" + clause + "\n");
  }

  struct IntegerCase {
    std::int64_t defaultValue;
    std::string clause;
  };
  const std::vector<IntegerCase> integers = {
      {0, ""},
      {1, " (default 1)"},
      {-1, " (default -1)"},
      {std::numeric_limits<std::int64_t>::min(), " (default -9223372036854775808)"},
  };
  for (const auto& [defaultValue, clause] : integers) {
    SCOPED_TRACE("integer default " + std::to_string(defaultValue));
    // 42 is none of the defaults in the table, so the check below passes only if integer() has
    // stored its default.
    std::int64_t variable = 42;
    OptionSet set;
    set.integer(variable, "n", defaultValue, "count");
    EXPECT_EQ(variable, defaultValue);
    EXPECT_EQ(set.usage("p"), "Usage of p:\n  -n int\n    \tcount" + clause + "\n");
  }
}

// Reads in binary mode, so that line ends are compared as they were written.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // An empty result alone would satisfy the tests that expect an empty file, so a missing one is
    // recorded as a failure of its own.
    ADD_FAILURE() << "the child left no " << path;
    return {};
  }
  std::ostringstream bytes;
  // For an empty file this sets failbit on bytes, which does no harm: str() still returns an empty
  // string.
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

// Runs exitUnlessParsed in a child process whose standard output and error go to files, so that
// every byte of both can be compared afterwards.
class ExitUnlessParsedDeathTest : public testing::Test {
 protected:
  ExitUnlessParsedDeathTest() {
    // A forked child writes to the paths chosen here; a re-executed one would choose others.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The random number keeps runs that share a temporary directory from using the same files.
    const std::string stem = std::filesystem::path(testing::TempDir()) /
                             ("option_set_test_" + std::to_string(std::random_device()()));
    outPath = stem + ".out";
    errPath = stem + ".err";
  }
  // The child leaves through std::exit, which does not destroy the fixture, so the files outlast
  // it until the parent has read them. The error_code overloads keep a failed removal from
  // throwing out of a destructor.
  ~ExitUnlessParsedDeathTest() override {
    std::error_code ignored;
    std::filesystem::remove(outPath, ignored);
    std::filesystem::remove(errPath, ignored);
  }

  // The child's whole life: exit status 0 means that exitUnlessParsed returned.
  void answer(const Outcome& outcome, const OptionSet& set) const {
    // Once stderr is reopened, the child's messages no longer reach the text that EXPECT_EXIT
    // matches; hence the empty patterns in the tests and the comparison through readFile.
    if (std::freopen(outPath.c_str(), "wb", stdout) == nullptr ||
        std::freopen(errPath.c_str(), "wb", stderr) == nullptr) {
      // Ends the child by a signal, which matches neither ExitedWithCode(0) nor ExitedWithCode(2),
      // so a failed redirection fails the test.
      std::abort();
    }
    exitUnlessParsed(outcome, set, "./connecho");
    // std::exit flushes the stdio buffers, so the files are complete when the parent reads them.
    std::exit(0);  // NOLINT(concurrency-mt-unsafe)
  }

  std::string outPath;
  std::string errPath;
};

TEST_F(ExitUnlessParsedDeathTest, FailureWritesLineAndUsage) {
  Connecho c;
  // Port is already 5 when -x=1 fails, yet the listing expected below still shows the default
  // 3306.
  const Outcome outcome = c.set.parse(std::vector<std::string>{"-port", "5", "-x=1"});
  EXPECT_EXIT(answer(outcome, c.set), testing::ExitedWithCode(2), "");
  EXPECT_EQ(readFile(errPath), "flag provided but not defined: -x\n" + usageOfConnecho);
  EXPECT_EQ(readFile(outPath), "");
}

// Help shares exit status 2 with a failure; the missing error line is what tells them apart.
TEST_F(ExitUnlessParsedDeathTest, HelpWritesUsageOnly) {
  Connecho c;
  const Outcome outcome = c.set.parse(std::vector<std::string>{"--help"});
  EXPECT_EXIT(answer(outcome, c.set), testing::ExitedWithCode(2), "");
  EXPECT_EQ(readFile(errPath), usageOfConnecho);
  EXPECT_EQ(readFile(outPath), "");
}

TEST_F(ExitUnlessParsedDeathTest, ParsedReturnsSilently) {
  Connecho c;
  const Outcome outcome = c.set.parse(std::vector<std::string>{"-u", "me"});
  EXPECT_EXIT(answer(outcome, c.set), testing::ExitedWithCode(0), "");
  // Both files exist even though nothing was written, since reopening the streams created them.
  EXPECT_EQ(readFile(errPath), "");
  EXPECT_EQ(readFile(outPath), "");
}

}  // namespace
}  // namespace options
