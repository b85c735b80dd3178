// connecho: reads four connection options and echoes them in one line, the password masked.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "options/option_set.h"
#include "options/platform.h"

namespace {

// The process-wide option set, ready before main without any start-up work.
constinit options::OptionSet optionSet;

// Stands for any password, none included: the echo tells neither the password nor its length,
// nor whether one was given.
constexpr const char* kMask = "******";

}  // namespace

int main(int argc, char* argv[]) {
  platform::prepareStreams();
  std::string user;
  std::string pwd;  // parsed for the connection it would open, never shown
  std::string host;
  std::int64_t port = 0;
  optionSet.text(user, "u", "", "用户名,默认为空");
  optionSet.text(pwd, "pwd", "", "密码,默认为空");
  optionSet.text(host, "h", "localhost", "主机名,默认为localhost");
  optionSet.integer(port, "port", 3306, "端口号，默认为3306");
  const auto commandLine = platform::readCommandLine(argc, argv);
  options::exitUnlessParsed(optionSet.parse(commandLine.args), optionSet, commandLine.program);

  const std::string line =
      "user=" + user + " pwd=" + kMask + " host=" + host + " port=" + std::to_string(port);
  std::fwrite(line.data(), 1, line.size(), stdout);
  // An echo that did not reach its reader is a failure, not a success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    const std::string reason = std::generic_category().message(errno);
    std::fprintf(stderr, "connecho: cannot write output: %s\n", reason.c_str());
    return 1;
  }
  return 0;
}
