// Command-line options: definitions bound to variables, one parse, and the usage listing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace options {

// How a parse ended.
struct Outcome {
  enum class Kind { parsed, help, failed };
  Kind kind = Kind::parsed;
  std::string error;  // when failed: the error line, without its line feed
};

class OptionSet {
 public:
  // Each definition stores `defaultValue` into `variable` at once; the parse writes into it
  // later. The variable must outlive the set's use of it.
  void text(std::string& variable, std::string name, std::string defaultValue, std::string usage);
  void integer(std::int64_t& variable, std::string name, std::int64_t defaultValue,
               std::string usage);

  // Parses the arguments after the program name, stopping at the first that is not an option.
  [[nodiscard]] Outcome parse(std::span<const std::string> args);

  // The usage listing: a header naming `program`, then one entry per option, sorted by name.
  [[nodiscard]] std::string usage(std::string_view program) const;

 private:
  struct Option {
    std::string name;
    std::string usage;
    std::string defaultText;  // the default as the usage listing shows it, taken at definition
    std::variant<std::string*, std::int64_t*> variable;
  };
  std::vector<Option> options_;  // in order of definition
};

// Answers an outcome that is not `parsed`: writes its error line (none for help) and the usage
// listing to standard error and ends the process with status 2. Returns on `parsed`.
void exitUnlessParsed(const Outcome& outcome, const OptionSet& set, std::string_view program);

}  // namespace options
