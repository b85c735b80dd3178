// Text to integer, for option values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace options {

// A converted value, or the reason the text is not one.
struct IntResult {
  std::int64_t value = 0;
  std::string error;  // empty on success, else e.g. `parseInt64: parsing "0x": invalid syntax`
  [[nodiscard]] bool ok() const { return error.empty(); }
};

// Converts the whole of `text` to a signed 64-bit integer: an optional sign, then hexadecimal
// after 0x or 0X, octal after a leading 0, decimal otherwise.
[[nodiscard]] IntResult parseInt64(std::string_view text);

}  // namespace options
