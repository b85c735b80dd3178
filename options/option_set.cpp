#include "option_set.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "convert.h"
#include "quote.h"

namespace options {

namespace {

using Variable = std::variant<std::string*, std::int64_t*>;

// An option argument with its dashes taken off, split at its first "=" if it has one.
struct Spelling {
  std::string_view name;
  std::optional<std::string_view> value;
};

Outcome failure(std::string line) {
  return {Outcome::Kind::failed, std::move(line)};
}

// Whether `arg` ends the options without being one: it and all after it are left alone.
bool isOperand(std::string_view arg) {
  return arg.empty() || arg.front() != '-' || arg == "-";
}

// "-name" and "--name" mean the same.
std::string_view stripDashes(std::string_view arg) {
  arg.remove_prefix(1);
  if (arg.starts_with('-')) {
    arg.remove_prefix(1);
  }
  return arg;
}

// An "=" leading the name is a syntax error caught before this, so the search starts after it.
Spelling split(std::string_view body) {
  const auto equals = body.find('=', 1);
  if (equals == std::string_view::npos) {
    return {body, std::nullopt};
  }
  return {body.substr(0, equals), body.substr(equals + 1)};
}

// Stores `value` into the option's variable; returns the error line, or empty on success.
std::string store(const Variable& variable, std::string_view name, std::string_view value) {
  if (auto* const* text = std::get_if<std::string*>(&variable)) {
    (*text)->assign(value);
    return {};
  }
  const IntResult result = parseInt64(value);
  if (!result.ok()) {
    return "invalid value " + quote(value) + " for flag -" + std::string(name) + ": " +
           result.error;
  }
  *std::get<std::int64_t*>(variable) = result.value;
  return {};
}

// The defaults that go without saying are not shown.
std::string defaultClause(const Variable& variable, const std::string& defaultText) {
  if (defaultText.empty() || defaultText == "0" || defaultText == "false") {
    return {};
  }
  if (std::holds_alternative<std::string*>(variable)) {
    return " (default " + quote(defaultText) + ")";
  }
  return " (default " + defaultText + ")";
}

}  // namespace

void OptionSet::text(std::string& variable, std::string name, std::string defaultValue,
                     std::string usage) {
  variable = defaultValue;
  options_.push_back({std::move(name), std::move(usage), std::move(defaultValue), &variable});
}

void OptionSet::integer(std::int64_t& variable, std::string name, std::int64_t defaultValue,
                        std::string usage) {
  variable = defaultValue;
  options_.push_back({std::move(name), std::move(usage), std::to_string(defaultValue), &variable});
}

Outcome OptionSet::parse(std::span<const std::string> args) {
  auto rest = args;
  while (!rest.empty() && !isOperand(rest.front())) {
    const std::string_view arg = rest.front();
    rest = rest.subspan(1);
    if (arg == "--") {
      break;
    }
    const std::string_view body = stripDashes(arg);
    if (body.starts_with('-') || body.starts_with('=')) {
      return failure("bad flag syntax: " + std::string(arg));
    }
    auto [name, value] = split(body);
    const auto option = std::ranges::find(options_, name, &Option::name);
    if (option == options_.end()) {
      if (name == "help") {
        return {Outcome::Kind::help, {}};
      }
      return failure("flag provided but not defined: -" + std::string(name));
    }
    if (!value) {
      if (rest.empty()) {
        return failure("flag needs an argument: -" + option->name);
      }
      value = rest.front();
      rest = rest.subspan(1);
    }
    if (std::string error = store(option->variable, name, *value); !error.empty()) {
      return failure(std::move(error));
    }
  }
  return {};
}

std::string OptionSet::usage(std::string_view program) const {
  std::vector<const Option*> sorted;
  sorted.reserve(options_.size());
  for (const Option& option : options_) {
    sorted.push_back(&option);
  }
  // std::string compares its bytes as unsigned, which is the order the listing promises.
  std::ranges::stable_sort(sorted, {}, &Option::name);

  std::string listing = "Usage of " + std::string(program) + ":\n";
  for (const Option* option : sorted) {
    // The kind word makes every head too long to share a line with the usage text.
    listing += "  -" + option->name + " ";
    listing += std::holds_alternative<std::string*>(option->variable) ? "string" : "int";
    listing += "\n    \t" + option->usage + defaultClause(option->variable, option->defaultText);
    listing += '\n';
  }
  return listing;
}

void exitUnlessParsed(const Outcome& outcome, const OptionSet& set, std::string_view program) {
  if (outcome.kind == Outcome::Kind::parsed) {
    return;
  }
  std::string message;
  if (outcome.kind == Outcome::Kind::failed) {
    message = outcome.error + '\n';
  }
  message += set.usage(program);
  // One write for the whole message, so that a console receives it in one piece. There is
  // nowhere left to report a failed write to.
  static_cast<void>(std::fwrite(message.data(), 1, message.size(), stderr));
  static_cast<void>(std::fflush(stderr));
  // Options are parsed on the one task there is, before any other could start.
  std::exit(2);  // NOLINT(concurrency-mt-unsafe)
}

}  // namespace options
