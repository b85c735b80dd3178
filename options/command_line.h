// The process's command line, as owned strings.
#pragma once

#include <string>
#include <vector>

namespace options {

struct CommandLine {
  std::string program;            // the program name as invoked; empty if there is none
  std::vector<std::string> args;  // the arguments after it
};

[[nodiscard]] CommandLine readCommandLine(int argc, char** argv);

}  // namespace options
