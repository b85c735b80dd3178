// Runs a built program as a separate process, the way a user would, and captures what it does.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace e2e {

struct Result {
  int status = -1;  // the exit status, or 128 + the signal number if a signal ended the process
  std::string out;  // standard output, byte for byte
  std::string err;  // standard error, byte for byte
};

struct RunOptions {
  std::vector<std::string> prefix;  // a command placed before the launcher, e.g. taskset
  std::string stdoutPath;           // when set, standard output goes to this file, not captured
  std::string stderrPath;           // likewise for standard error
};

// Runs `program` with `args` exactly as given (empty arguments and bytes that are not UTF-8
// included, no shell), after the configured launcher, if any. Standard input is empty. The
// program sees `program` as its name.
Result run(const std::string& program, const std::vector<std::string>& args,
           const RunOptions& options = {});

// A process that runs beside a test until it is destroyed, which kills it.
class Background {
 public:
  explicit Background(const std::vector<std::string>& command);
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;
  ~Background();

 private:
  pid_t pid_;
};

}  // namespace e2e
