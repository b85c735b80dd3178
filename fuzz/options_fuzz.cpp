// Fuzzes the option layer with arbitrary argument lists: the input is split at NUL bytes into
// arguments, as a command line can hold any bytes but NUL.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "options/convert.h"
#include "options/option_set.h"
#include "options/quote.h"

namespace {

// Aborts instead of using assert, so the checks still hold in a build that defines NDEBUG, and the
// fuzzer records the input as a crash.
void check(bool condition) {
  if (!condition)
    std::abort();
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The size test must come first: with a longer suffix the subtraction would wrap, and substr would
// throw.
bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Decodes well-formed UTF-8 strictly; false at the first byte that is not.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Zero marks a byte that cannot lead: 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could
    // only start overlong forms, and 0xF5 upward would pass U+10FFFF.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size())
      return false;
    // The shift leaves just the lead's payload bits: mask 0x1F for length 2, 0x0F for 3, 0x07 for
    // 4.
    char32_t c = length == 1 ? lead : lead & (0x7FU >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0U) != 0x80)
        return false;
      c = (c << 6) | (next & 0x3FU);
    }
    // Indexed by length, the smallest code point that needs that many bytes. E0 80 80 decodes to
    // 0, below 0x800, so it is refused as overlong.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    out.push_back(c);
    i += length;
  }
  return true;
}

// Quoted text is well-formed UTF-8 between double quotes, with no control character left.
void checkQuoted(std::string_view text) {
  const std::string quoted = options::quote(text);
  std::vector<char32_t> characters;
  check(decodeUtf8(quoted, characters));
  check(characters.size() >= 2 && characters.front() == U'"' && characters.back() == U'"');
  // Besides those below 0x20, this rules out DEL and the controls U+0080 to U+009F, which are
  // valid UTF-8 and so pass the decoder.
  for (const char32_t c : characters) {
    check(c >= 0x20 && (c < 0x7F || c > 0x9F));
  }
}

void checkConversion(const std::string& text) {
  const options::IntResult result = options::parseInt64(text);
  if (result.ok()) {
    // A value that converts converts again from its decimal form to itself.
    const options::IntResult again = options::parseInt64(std::to_string(result.value));
    check(again.ok() && again.value == result.value);
    return;
  }
  // Rebuilding the whole message leaves a failure just two permitted forms, both carrying the
  // input as quote renders it.
  check(result.error == "parseInt64: parsing " + options::quote(text) + ": invalid syntax" ||
        result.error == "parseInt64: parsing " + options::quote(text) + ": value out of range");
}

// Defines the same option names and defaults as connecho's main, then holds each outcome to its
// contract: no error text unless the parse failed, and a known error line if it did.
void checkParse(const std::vector<std::string>& args) {
  std::string user;
  std::string pwd;
  std::string host;
  std::int64_t port = 0;
  options::OptionSet set;
  set.text(user, "u", "", "user");
  set.text(pwd, "pwd", "", "password");
  set.text(host, "h", "localhost", "host");
  set.integer(port, "port", 3306, "port");
  const options::Outcome outcome = set.parse(args);
  switch (outcome.kind) {
    case options::Outcome::Kind::parsed:
    case options::Outcome::Kind::help:
      check(outcome.error.empty());
      break;
    case options::Outcome::Kind::failed:
      check(startsWith(outcome.error, "bad flag syntax: -") ||
            startsWith(outcome.error, "flag provided but not defined: -") ||
            startsWith(outcome.error, "flag needs an argument: -") ||
            (startsWith(outcome.error, "invalid value \"") &&
             (endsWith(outcome.error, ": invalid syntax") ||
              endsWith(outcome.error, ": value out of range"))));
      break;
    default:
      check(false);
  }
  // The listing is built whatever the outcome, with arbitrary bytes as the program name.
  check(startsWith(set.usage(args.empty() ? "" : args.front()), "Usage of "));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  // With <=, empty input still gives one empty argument, and a trailing NUL gives an empty last
  // one. Without a further NUL, end is the input size, so start moves past it and the loop stops.
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  checkParse(args);
  for (const auto& arg : args) {
    checkConversion(arg);
    checkQuoted(arg);
  }
  return 0;
}
