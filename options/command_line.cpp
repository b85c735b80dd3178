/*
 * Copies argv into owned strings, program name apart from the arguments; a non-positive argc gives
 * empty fields.
 */
#include "command_line.h"

#include <span>

namespace options {

CommandLine readCommandLine(int argc, char** argv) {
  const std::span all(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  if (all.empty()) {
    return {};
  }
  return {all.front(), {all.begin() + 1, all.end()}};
}

}  // namespace options
