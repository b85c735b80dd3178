#include "options/quote.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace options {
namespace {

// The input's bytes in hexadecimal, for the trace of a failing case.
std::string describe(const std::string& bytes) {
  std::string text = "bytes:";
  for (const char byte : bytes) {
    std::array<char, 4> hex{};
    std::snprintf(hex.data(), hex.size(), " %02x", static_cast<unsigned char>(byte));
    text += hex.data();
  }
  return text;
}

struct QuoteCase {
  std::string text;
  std::string want;
};

// Inputs are written byte by byte where it matters; a hexadecimal escape followed by a letter
// that would extend it ends its own literal.
void expectQuoted(const std::vector<QuoteCase>& cases) {
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(describe(text));
    EXPECT_EQ(quote(text), want);
  }
}

TEST(Quote, AsciiAndItsEscapes) {
  expectQuoted({
      {"", R"("")"},
      {"abc", R"("abc")"},
      {" ", R"(" ")"},
      {"a b", R"("a b")"},
      {"0123456789 AZaz!#$%&'()*+,-./:;<=>?@[]^_`{|}~",
       R"("0123456789 AZaz!#$%&'()*+,-./:;<=>?@[]^_`{|}~")"},
      {"\"", R"("\"")"},
      {"\\", R"("\\")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\\n", R"("\\n")"},
      {"\a", R"("\a")"},
      {"\b", R"("\b")"},
      {"\f", R"("\f")"},
      {"\n", R"("\n")"},
      {"\r", R"("\r")"},
      {"\t", R"("\t")"},
      {"\v", R"("\v")"},
      {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
      {std::string("\0", 1), R"("\x00")"},
      {"\x01", R"("\x01")"},
      {"\x06", R"("\x06")"},
      {"\x0e", R"("\x0e")"},
      {"\x1b[0m", R"("\x1b[0m")"},
      {"\x1f", R"("\x1f")"},
      {std::string("a\0b", 3), R"("a\x00b")"},
      {"\x7f", R"("\u007f")"},
      {std::string("a\x7f") + "b", R"("a\u007fb")"},
  });
}

TEST(Quote, C1Controls) {
  expectQuoted({
      {"\xc2\x80", R"("\u0080")"},
      {"\xc2\x85", R"("\u0085")"},
      {"\xc2\x9b", R"("\u009b")"},
      {"\xc2\x9f", R"("\u009f")"},
  });
}

TEST(Quote, BytesNotWellFormedUtf8) {
  expectQuoted({
      // Stray continuation bytes.
      {"\x80", R"("\x80")"},
      {"\xbf", R"("\xbf")"},
      {std::string("a\x80") + "b", R"("a\x80b")"},
      {"\x80\x80", R"("\x80\x80")"},
      // Overlong forms.
      {"\xc0\x80", R"("\xc0\x80")"},
      {"\xc0\xaf", R"("\xc0\xaf")"},
      {"\xc1\xbf", R"("\xc1\xbf")"},
      {"\xe0\x80\x80", R"("\xe0\x80\x80")"},
      {"\xe0\x9f\xbf", R"("\xe0\x9f\xbf")"},
      {"\xf0\x80\x80\x80", R"("\xf0\x80\x80\x80")"},
      {"\xf0\x8f\xbf\xbf", R"("\xf0\x8f\xbf\xbf")"},
      // Surrogates.
      {"\xed\xa0\x80", R"("\xed\xa0\x80")"},
      {"\xed\xbf\xbf", R"("\xed\xbf\xbf")"},
      {"\xed\xa0\xbd\xed\xb8\x80", R"("\xed\xa0\xbd\xed\xb8\x80")"},  // a CESU-8 pair
      // Above U+10FFFF.
      {"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},
      {"\xf5", R"("\xf5")"},
      {"\xf5\x80\x80\x80", R"("\xf5\x80\x80\x80")"},
      {"\xf7\xbf\xbf\xbf", R"("\xf7\xbf\xbf\xbf")"},
      {"\xf8\x88\x80\x80\x80", R"("\xf8\x88\x80\x80\x80")"},
      {"\xfe", R"("\xfe")"},
      {"\xff", R"("\xff")"},
      {"\xff\xfe", R"("\xff\xfe")"},
      // Truncated at the end.
      {"\xc3", R"("\xc3")"},
      {"\xe4", R"("\xe4")"},
      {"\xe4\xb8", R"("\xe4\xb8")"},
      {"\xf0\x9f", R"("\xf0\x9f")"},
      {"\xf0\x9f\x98", R"("\xf0\x9f\x98")"},
      {"a\xe4\xb8", R"("a\xe4\xb8")"},
      // Truncated mid-text: decoding goes on at the next byte.
      {std::string("\xe4\xb8") + "a", R"("\xe4\xb8a")"},
      {std::string("\xc3") + "a", R"("\xc3a")"},
      {std::string("\xf0\x9f\x98") + "x", R"("\xf0\x9f\x98x")"},
      {"\xe4\xb8\xe4\xb8\xbb", "\"\\xe4\\xb8\xe4\xb8\xbb\""},                   // then 主
      {"\xc3\xc3\xa9", "\"\\xc3\xc3\xa9\""},                                    // then é
      {"\xf0\x9f\x98\xf0\x9f\x98\x80", "\"\\xf0\\x9f\\x98\xf0\x9f\x98\x80\""},  // then 😀
      {"\xe4\xb8\n", R"("\xe4\xb8\n")"},
      {"\xe4\xb8\"", R"("\xe4\xb8\"")"},
  });
}

TEST(Quote, NonPrintableCharacters) {
  // U+202E RIGHT-TO-LEFT OVERRIDE, byte by byte: clang-tidy rejects it in a literal, escaped too.
  const std::string rightToLeftOverride = {'\xe2', '\x80', '\xae'};
  expectQuoted({
      // Formats.
      {"\xc2\xad", R"("\u00ad")"},      // U+00AD SOFT HYPHEN
      {"\xe2\x80\x8b", R"("\u200b")"},  // U+200B ZERO WIDTH SPACE
      {rightToLeftOverride, R"("\u202e")"},
      {"a" + rightToLeftOverride + "b", R"("a\u202eb")"},
      {"\xef\xbb\xbf", R"("\ufeff")"},          // U+FEFF ZERO WIDTH NO-BREAK SPACE
      {"\xf3\xa0\x80\x81", R"("\U000e0001")"},  // U+E0001 LANGUAGE TAG
      // Spaces other than U+0020, and the separators.
      {"\xc2\xa0", R"("\u00a0")"},      // U+00A0 NO-BREAK SPACE
      {"\xe3\x80\x80", R"("\u3000")"},  // U+3000 IDEOGRAPHIC SPACE
      {"\xe2\x80\xa8", R"("\u2028")"},  // U+2028 LINE SEPARATOR
      {"\xe2\x80\xa9", R"("\u2029")"},  // U+2029 PARAGRAPH SEPARATOR
      // Private use.
      {"\xee\x80\x80", R"("\ue000")"},          // U+E000
      {"\xef\xa3\xbf", R"("\uf8ff")"},          // U+F8FF
      {"\xf3\xb0\x80\x80", R"("\U000f0000")"},  // U+F0000
      {"\xf4\x8f\xbf\xbd", R"("\U0010fffd")"},  // U+10FFFD
      // Unassigned, noncharacters included.
      {"\xcd\xb8", R"("\u0378")"},              // U+0378
      {"\xed\x9f\xbf", R"("\ud7ff")"},          // U+D7FF, the last before the surrogates
      {"\xef\xbf\xbe", R"("\ufffe")"},          // U+FFFE
      {"\xef\xbf\xbf", R"("\uffff")"},          // U+FFFF
      {"\xf0\x9f\xbf\xbf", R"("\U0001ffff")"},  // U+1FFFF
      {"\xf1\x80\x80\x80", R"("\U00040000")"},  // U+40000
      {"\xf4\x8f\xbf\xbf", R"("\U0010ffff")"},  // U+10FFFF, the last code point
  });
}

TEST(Quote, PrintableCharactersUnchanged) {
  expectQuoted({
      {"\xe4\xb8\xbb\xe6\x9c\xba\xe5\x90\x8d",
       "\"\xe4\xb8\xbb\xe6\x9c\xba\xe5\x90\x8d\""},  // 主机名
      {"\xef\xbc\x8c", "\"\xef\xbc\x8c\""},          // U+FF0C FULLWIDTH COMMA
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},  // U+1F600 GRINNING FACE
      {"\xef\xbf\xbd", "\"\xef\xbf\xbd\""},          // U+FFFD REPLACEMENT CHARACTER
      {"\xc2\xa1", "\"\xc2\xa1\""},                  // U+00A1, the first printable one after U+009F
      {"\xc3\xa9", "\"\xc3\xa9\""},                  // U+00E9 é
      {"e\xcc\x81", "\"e\xcc\x81\""},                // U+0301 COMBINING ACUTE ACCENT
      {"\xd9\xa3", "\"\xd9\xa3\""},                  // U+0663 ARABIC-INDIC DIGIT THREE
      {"\xed\x95\x9c", "\"\xed\x95\x9c\""},          // U+D55C 한, lead byte ED
      {"\xf0\x90\x80\x80", "\"\xf0\x90\x80\x80\""},  // U+10000, the first four-byte sequence
      {"\xf0\xa0\x80\x80", "\"\xf0\xa0\x80\x80\""},  // U+20000, in a First/Last range
      {"\xf3\xa0\x84\x80", "\"\xf3\xa0\x84\x80\""},  // U+E0100 VARIATION SELECTOR-17
      {"端口号，默认为3306", "\"端口号，默认为3306\""},
      {"\xe4\xb8\xbb\n\xe2\x80\x8b\xff", "\"\xe4\xb8\xbb\\n\\u200b\\xff\""},
  });
}

// Beyond what UTF-8 can carry, so out of quote's reach.
TEST(IsPrintable, NothingAboveTheLastCodePoint) {
  EXPECT_FALSE(isPrintable(0x110000));
  EXPECT_FALSE(isPrintable(0xFFFFFFFF));
}

}  // namespace
}  // namespace options
