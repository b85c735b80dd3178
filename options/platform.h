// What each program does first on the system it runs on: ready the standard streams and take
// its command line as UTF-8 text. All that the programs need to know of Windows is here.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct CommandLine {
  std::string program;            // the program name as invoked; empty if there is none
  std::vector<std::string> args;  // the arguments after it
};

// Call first thing in main, before anything is written or any thread is started. On Windows,
// standard output and standard error then pass every byte unchanged to a pipe or a file ("\n"
// stays "\n"), and a console among them shows UTF-8 text as the characters it is, its own code
// page put back when the program ends. Elsewhere the streams already do all that.
void prepareStreams();

// The process's command line. On Windows it is taken from the wide command line and converted
// to UTF-8, whatever the system's code page; elsewhere it is argv's bytes as they are.
[[nodiscard]] CommandLine readCommandLine(int argc, char** argv);

// The last step of a thread that its starter detaches. On Windows it does not return, and the
// thread ends with the process: MinGW-w64's thread library mishandles the detaching of a thread
// that has already ended (the process faults or hangs, or the detach fails). Elsewhere it
// returns at once.
void endDetachedThread();

}  // namespace platform
