/*
 * Exercises parseInt64 through two tables, one of texts that must convert and one of texts that
 * must be refused. Each row goes through the same few expectations, so covering a new case means
 * adding a row. Refused rows state the complete message, which ties these tests to the escaping
 * done by quote as well as to the choice between a syntax and a range error. The rows share no
 * state, so their order does not matter.
 */
#include "options/convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace options {
namespace {

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
// Its magnitude, 2^63, is one more than int64Max, which is why the limit rows differ by sign:
// 9223372036854775808 converts with a minus and is out of range without one.
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// A view is enough here because the texts are string literals, which outlive the table, and none
// contains a NUL.
struct ValueCase {
  std::string_view text;
  std::int64_t want;
};

// The base is chosen after the sign is removed, so "-0x10" loses its minus, then "0x", and reads
// 10 in base 16 as 16 before negation. "010" loses its leading 0 and reads 10 in base 8, giving 8,
// while a lone "0" stays decimal because an octal prefix needs a character after it.
TEST(ParseInt64, Converts) {
  const std::vector<ValueCase> cases = {
      // The port values connecho's users write.
      {"0x10", 16},
      {"0X1f", 31},
      {"010", 8},
      {"0", 0},
      {"-0x10", -16},
      {"+7", 7},
      {"-5", -5},
      // Each base, with each sign or none.
      {"42", 42},
      {"+42", 42},
      {"-42", -42},
      {"0xfF", 255},
      {"+0xAb", 171},
      {"-0Xab", -171},
      {"017", 15},
      {"+017", 15},
      {"-017", -15},
      {"0x0", 0},
      {"00", 0},
      {"000", 0},
      {"-0", 0},
      {"+0", 0},
      {"007", 7},
      {"0x0000000000000000000000000001", 1},  // leading zeros never overflow
      {"00000000000000000000000000001", 1},
      // The limits, in each base.
      {"9223372036854775807", int64Max},
      {"+9223372036854775807", int64Max},
      {"-9223372036854775808", int64Min},
      {"0x7fffffffffffffff", int64Max},
      {"0X7FFFFFFFFFFFFFFF", int64Max},
      {"-0x8000000000000000", int64Min},
      {"0777777777777777777777", int64Max},
      {"-01000000000000000000000", int64Min},
      {"-9223372036854775807", int64Min + 1},
  };
  for (const auto& [text, want] : cases) {
    // The rows share the expectations below, so a failure's source position alone would not tell
    // which text caused it.
    SCOPED_TRACE(text);
    const IntResult result = parseInt64(text);
    // Comparing the error text, not just ok(), makes an unexpected refusal print its reason. The
    // EXPECT forms let the remaining rows run after a failure.
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.value, want);
  }
}

// Owns its text, unlike ValueCase: one row builds a std::string with an embedded NUL, and a view
// of that temporary would dangle once the table is built.
struct ErrorCase {
  std::string text;
  std::string error;
};

// The expected messages are raw strings, so a backslash in them is a literal character: the tab in
// the input "\t1\n" must appear in the message as a backslash and a t. The fullwidth digit is
// printable, so it is quoted unchanged though it is no digit to the parser.
TEST(ParseInt64, RejectsWithTheQuotedText) {
  // Range errors arise at two points. 18446744073709551615 fits the unsigned magnitude and fails
  // only at the signed limit, after all digits are read. With a final 6 it fails inside the loop:
  // the magnitude so far, 1844674407370955161, exceeds (2^64 - 1 - 6) / 10, which is
  // 1844674407370955160. This decides the rows with a bad last character: it is reported as a
  // syntax error unless an earlier digit has already overflowed.
  const std::vector<ErrorCase> cases = {
      // The port values connecho's users write.
      {"08", R"(parseInt64: parsing "08": invalid syntax)"},
      {"0x", R"(parseInt64: parsing "0x": invalid syntax)"},
      {"1_000", R"(parseInt64: parsing "1_000": invalid syntax)"},
      {"0b1", R"(parseInt64: parsing "0b1": invalid syntax)"},
      {" 1", R"(parseInt64: parsing " 1": invalid syntax)"},
      {"", R"(parseInt64: parsing "": invalid syntax)"},
      // Syntax.
      {"0X", R"(parseInt64: parsing "0X": invalid syntax)"},
      {"-0x", R"(parseInt64: parsing "-0x": invalid syntax)"},
      {"+", R"(parseInt64: parsing "+": invalid syntax)"},
      {"-", R"(parseInt64: parsing "-": invalid syntax)"},
      {"--5", R"(parseInt64: parsing "--5": invalid syntax)"},
      {"+-5", R"(parseInt64: parsing "+-5": invalid syntax)"},
      {"-+5", R"(parseInt64: parsing "-+5": invalid syntax)"},
      {"++5", R"(parseInt64: parsing "++5": invalid syntax)"},
      {"0x-5", R"(parseInt64: parsing "0x-5": invalid syntax)"},
      {"0-5", R"(parseInt64: parsing "0-5": invalid syntax)"},
      {"0o7", R"(parseInt64: parsing "0o7": invalid syntax)"},
      {"0B1", R"(parseInt64: parsing "0B1": invalid syntax)"},
      {"0xg", R"(parseInt64: parsing "0xg": invalid syntax)"},
      {"0x1g", R"(parseInt64: parsing "0x1g": invalid syntax)"},
      {"0x0x1", R"(parseInt64: parsing "0x0x1": invalid syntax)"},
      {"x10", R"(parseInt64: parsing "x10": invalid syntax)"},
      {"019", R"(parseInt64: parsing "019": invalid syntax)"},
      {"0a", R"(parseInt64: parsing "0a": invalid syntax)"},
      {"1a", R"(parseInt64: parsing "1a": invalid syntax)"},
      {"ff", R"(parseInt64: parsing "ff": invalid syntax)"},
      {"1 ", R"(parseInt64: parsing "1 ": invalid syntax)"},
      {"- 1", R"(parseInt64: parsing "- 1": invalid syntax)"},
      {"1e3", R"(parseInt64: parsing "1e3": invalid syntax)"},
      {"1.0", R"(parseInt64: parsing "1.0": invalid syntax)"},
      {"0x_1", R"(parseInt64: parsing "0x_1": invalid syntax)"},
      {"１", R"(parseInt64: parsing "１": invalid syntax)"},  // U+FF11 FULLWIDTH DIGIT ONE
      {std::string("1\0", 2), R"(parseInt64: parsing "1\x00": invalid syntax)"},
      {"\t1\n", R"(parseInt64: parsing "\t1\n": invalid syntax)"},
      {"\xff", R"(parseInt64: parsing "\xff": invalid syntax)"},
      // One beyond each limit, in each base.
      {"9223372036854775808", R"(parseInt64: parsing "9223372036854775808": value out of range)"},
      {"+9223372036854775808", R"(parseInt64: parsing "+9223372036854775808": value out of range)"},
      {"-9223372036854775809", R"(parseInt64: parsing "-9223372036854775809": value out of range)"},
      {"0x8000000000000000", R"(parseInt64: parsing "0x8000000000000000": value out of range)"},
      {"-0x8000000000000001", R"(parseInt64: parsing "-0x8000000000000001": value out of range)"},
      {"01000000000000000000000",
       R"(parseInt64: parsing "01000000000000000000000": value out of range)"},
      {"-01000000000000000000001",
       R"(parseInt64: parsing "-01000000000000000000001": value out of range)"},
      // Beyond the unsigned 64-bit range.
      {"18446744073709551615", R"(parseInt64: parsing "18446744073709551615": value out of range)"},
      {"-18446744073709551615",
       R"(parseInt64: parsing "-18446744073709551615": value out of range)"},
      {"18446744073709551616", R"(parseInt64: parsing "18446744073709551616": value out of range)"},
      {"-18446744073709551616",
       R"(parseInt64: parsing "-18446744073709551616": value out of range)"},
      {"99999999999999999999", R"(parseInt64: parsing "99999999999999999999": value out of range)"},
      {"0xffffffffffffffff", R"(parseInt64: parsing "0xffffffffffffffff": value out of range)"},
      {"0x10000000000000000", R"(parseInt64: parsing "0x10000000000000000": value out of range)"},
      {"02000000000000000000000",
       R"(parseInt64: parsing "02000000000000000000000": value out of range)"},
      // The digit that overflows ends the conversion: what follows it is not looked at.
      {"9999999999999999999999999x",
       R"(parseInt64: parsing "9999999999999999999999999x": value out of range)"},
      {"184467440737095516160 ",
       R"(parseInt64: parsing "184467440737095516160 ": value out of range)"},
      {"0x1ffffffffffffffffz", R"(parseInt64: parsing "0x1ffffffffffffffffz": value out of range)"},
      // No overflow of the unsigned magnitude before the bad character: a syntax error.
      {"9223372036854775808x", R"(parseInt64: parsing "9223372036854775808x": invalid syntax)"},
      {"18446744073709551615x", R"(parseInt64: parsing "18446744073709551615x": invalid syntax)"},
      {"-0x8000000000000001g", R"(parseInt64: parsing "-0x8000000000000001g": invalid syntax)"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    const IntResult result = parseInt64(text);
    // An exact match, so rewording a reason or changing how quote escapes a character means
    // updating these rows, and the two reasons are also spelled out in the fuzz target.
    EXPECT_EQ(result.error, error);
    EXPECT_FALSE(result.ok());
  }
}

}  // namespace
}  // namespace options
