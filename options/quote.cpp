#include "options/quote.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace options {
namespace {

// An inclusive range of code points.
struct CodePointRange {
  char32_t first;
  char32_t last;
};

// The printable code points as sorted, disjoint, non-adjacent ranges (ASCII's included, though
// isPrintable answers ASCII without them). Constant data: nothing runs at start-up.
constexpr auto printableRanges = std::to_array<CodePointRange>({
#include "options/printable_table.inc"
});

// What the binary search relies on, and what the generator promises.
constexpr bool sortedDisjointAndMerged() {
  for (std::size_t i = 0; i < printableRanges.size(); ++i) {
    if (printableRanges[i].first > printableRanges[i].last) {
      return false;
    }
    if (i > 0 && printableRanges[i - 1].last + 1 >= printableRanges[i].first) {
      return false;
    }
  }
  return true;
}
static_assert(sortedDisjointAndMerged());

constexpr std::string_view hexDigits = "0123456789abcdef";

// Appends `prefix` and the lowest `digits` hexadecimal digits of `value`, in lower case.
void appendHex(std::string& out, std::string_view prefix, char32_t value, int digits) {
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    out += hexDigits[(value >> static_cast<unsigned>(shift)) & 0xFU];
  }
}

constexpr bool isContinuation(unsigned char byte, unsigned char low = 0x80,
                              unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

// The code point of the well-formed UTF-8 sequence at the start of `bytes` (Unicode's table of
// well-formed byte sequences) and its length, or a length of 0 when the first byte does not
// begin one.
struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;
};

Decoded decodeUtf8(std::string_view bytes) {
  // Past the end reads as 0, which is no continuation byte: a truncated sequence.
  const auto byteAt = [bytes](std::size_t i) -> unsigned char {
    if (i >= bytes.size()) {
      return 0;
    }
    return static_cast<unsigned char>(bytes[i]);
  };
  const unsigned char lead = byteAt(0);
  if (lead < 0x80) {
    return {lead, 1};
  }
  // The allowed range of the second byte and the sequence's length, by lead byte.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) {
      low = 0xA0;  // no overlong form
    } else if (lead == 0xED) {
      high = 0x9F;  // no surrogate
    }
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) {
      low = 0x90;  // no overlong form
    } else if (lead == 0xF4) {
      high = 0x8F;  // nothing above U+10FFFF
    }
  } else {
    return {};  // a continuation byte, C0, C1 or F5..FF
  }
  if (!isContinuation(byteAt(1), low, high)) {
    return {};
  }
  char32_t codePoint = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byteAt(i);
    if (!isContinuation(next)) {
      return {};  // truncated
    }
    codePoint = (codePoint << 6U) | (next & 0x3FU);
  }
  return {codePoint, length};
}

}  // namespace

bool isPrintable(char32_t c) {
  if (c < 0x80) {
    return c >= 0x20 && c < 0x7F;
  }
  // The first range that does not end before `c`.
  const auto* const range =
      std::partition_point(printableRanges.begin(), printableRanges.end(),
                           [c](const CodePointRange& r) { return r.last < c; });
  return range != printableRanges.end() && range->first <= c;
}

std::string quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const Decoded decoded = decodeUtf8(text.substr(i));
    if (decoded.length == 0) {
      appendHex(out, "\\x", static_cast<unsigned char>(text[i]), 2);
      ++i;
      continue;
    }
    const char32_t c = decoded.codePoint;
    switch (c) {
      case U'"':
        out += "\\\"";
        break;
      case U'\\':
        out += "\\\\";
        break;
      case U'\a':
        out += "\\a";
        break;
      case U'\b':
        out += "\\b";
        break;
      case U'\f':
        out += "\\f";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\r':
        out += "\\r";
        break;
      case U'\t':
        out += "\\t";
        break;
      case U'\v':
        out += "\\v";
        break;
      default:
        if (c < 0x20) {
          appendHex(out, "\\x", c, 2);
        } else if (isPrintable(c)) {
          out += text.substr(i, decoded.length);
        } else if (c < 0x10000) {
          appendHex(out, "\\u", c, 4);
        } else {
          appendHex(out, "\\U", c, 8);
        }
        break;
    }
    i += decoded.length;
  }
  out += '"';
  return out;
}

}  // namespace options
