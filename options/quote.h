// Quoting of text for messages, so that any bytes show unambiguously and printably.
#pragma once

#include <string>
#include <string_view>

namespace options {

// `text` between double quotes: printable characters unchanged; a quote or backslash escaped
// with a backslash; \a \b \f \n \r \t \v; other controls below 0x20 and bytes that are not
// well-formed UTF-8 as \xhh; other non-printable characters as \uhhhh or \Uhhhhhhhh.
[[nodiscard]] std::string quote(std::string_view text);

// Whether a code point is printable: a letter, mark, number, punctuation or symbol, or the
// ASCII space.
[[nodiscard]] bool isPrintable(char32_t c);

}  // namespace options
