#include "options/platform.h"

#include <span>

namespace platform {
namespace {

CommandLine fromArgv(int argc, char** argv) {
  const std::span all(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  if (all.empty()) {
    return {};
  }
  return {all.front(), {all.begin() + 1, all.end()}};
}

}  // namespace
}  // namespace platform

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h uses its types.
#include <shellapi.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Large enough for any message the programs write: a message that is written and then flushed
// leaves in one write. A console shows a character split over two writes as garbage.
constexpr std::size_t kConsoleBuffer = std::size_t{1} << 16;

// The console output code page found at start, while it is still to be put back; 0 otherwise.
// Exchanged, so that the end of main and a console control event never both restore.
constinit std::atomic<UINT> savedOutputCodePage{0};

void restoreCodePage() noexcept {
  const UINT page = savedOutputCodePage.exchange(0);
  if (page != 0) {
    static_cast<void>(SetConsoleOutputCP(page));
  }
}

// Runs at exit. The C library may flush its streams only after the exit handlers, and what is
// still buffered must reach the console as UTF-8, so it goes out first.
void restoreAtExit() {
  static_cast<void>(std::fflush(stdout));
  static_cast<void>(std::fflush(stderr));
  restoreCodePage();
}

// Ctrl+C, Ctrl+Break, closing the console: the process ends without running exit handlers.
BOOL WINAPI restoreOnControl(DWORD /*event*/) {
  restoreCodePage();
  return FALSE;  // let the default handling, which ends the process, go on
}

bool isConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// Binary mode for `stream`, and full buffering if it is a console. Returns whether it is one.
bool prepare(std::FILE* stream, DWORD which) {
  const int fd = _fileno(stream);
  // A process started without this handle has nothing to set; the C library would reject it.
  if (fd < 0 || GetFileType(GetStdHandle(which)) == FILE_TYPE_UNKNOWN) {
    return false;
  }
  static_cast<void>(_setmode(fd, _O_BINARY));
  if (!isConsole(which)) {
    return false;
  }
  static_cast<void>(std::setvbuf(stream, nullptr, _IOFBF, kConsoleBuffer));
  return true;
}

void useUtf8Console() {
  const UINT page = GetConsoleOutputCP();
  if (page == 0 || page == CP_UTF8 || SetConsoleOutputCP(CP_UTF8) == 0) {
    return;
  }
  savedOutputCodePage.store(page);
  static_cast<void>(SetConsoleCtrlHandler(restoreOnControl, TRUE));
  static_cast<void>(std::atexit(restoreAtExit));
}

std::string toUtf8(const wchar_t* text) {
  // A Windows command line holds at most 32767 characters, so every length fits an int.
  const int length = static_cast<int>(std::wcslen(text));
  if (length == 0) {
    return {};
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) {
    return {};
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  static_cast<void>(
      WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr));
  return bytes;
}

struct LocalFreer {
  void operator()(wchar_t** words) const noexcept { static_cast<void>(LocalFree(words)); }
};

}  // namespace

void prepareStreams() {
  const bool outIsConsole = prepare(stdout, STD_OUTPUT_HANDLE);
  const bool errIsConsole = prepare(stderr, STD_ERROR_HANDLE);
  if (outIsConsole || errIsConsole) {
    useUtf8Console();
  }
}

CommandLine readCommandLine(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<wchar_t*, LocalFreer> words(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!words || count <= 0) {
    return fromArgv(argc, argv);  // in the code page, but not lost
  }
  const std::span all(words.get(), static_cast<std::size_t>(count));
  CommandLine line{toUtf8(all.front()), {}};
  line.args.reserve(all.size() - 1);
  for (const wchar_t* word : all.subspan(1)) {
    line.args.push_back(toUtf8(word));
  }
  return line;
}

void endDetachedThread() {
  for (;;) {
    Sleep(INFINITE);
  }
}

}  // namespace platform

#else  // Elsewhere the streams pass bytes through as they are, and argv is the command line.

namespace platform {

void prepareStreams() {}

void endDetachedThread() {}

CommandLine readCommandLine(int argc, char** argv) {
  return fromArgv(argc, argv);
}

}  // namespace platform

#endif
