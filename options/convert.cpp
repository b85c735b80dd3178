#include "options/convert.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "options/quote.h"

namespace options {
namespace {

constexpr std::string_view invalidSyntax = "invalid syntax";
constexpr std::string_view outOfRange = "value out of range";

IntResult failure(std::string_view text, std::string_view reason) {
  IntResult result;
  result.error = "parseInt64: parsing " + quote(text) + ": ";
  result.error += reason;
  return result;
}

// The value of `c` as a digit of `base` (8, 10 or 16), or nothing.
std::optional<unsigned> digitValue(char c, unsigned base) {
  unsigned value = base;
  if (c >= '0' && c <= '9') {
    value = static_cast<unsigned>(c - '0');
  } else if (c >= 'a' && c <= 'f') {
    value = static_cast<unsigned>(c - 'a') + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = static_cast<unsigned>(c - 'A') + 10;
  }
  if (value >= base) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

IntResult parseInt64(std::string_view text) {
  std::string_view rest = text;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }

  // "0x" or "0X" then hexadecimal digits; a leading "0" then octal ones; decimal otherwise. A
  // lone "0" is decimal zero.
  unsigned base = 10;
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    base = 16;
    rest.remove_prefix(2);
  } else if (rest.size() >= 2 && rest[0] == '0') {
    base = 8;
    rest.remove_prefix(1);
  }
  if (rest.empty()) {
    return failure(text, invalidSyntax);
  }

  // Digits from the left into an unsigned magnitude; the first digit that would overflow it
  // ends the conversion, whatever follows.
  constexpr std::uint64_t maxMagnitude = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t magnitude = 0;
  for (const char c : rest) {
    const std::optional<unsigned> digit = digitValue(c, base);
    if (!digit) {
      return failure(text, invalidSyntax);
    }
    if (magnitude > (maxMagnitude - *digit) / base) {
      return failure(text, outOfRange);
    }
    magnitude = magnitude * base + *digit;
  }

  // The signed range is [-2^63, 2^63 - 1].
  constexpr auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (magnitude > maxPositive + (negative ? 1 : 0)) {
    return failure(text, outOfRange);
  }
  IntResult result;
  // Modular conversion (C++20): 2^63 negated is exactly the minimum.
  result.value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
  return result;
}

}  // namespace options
