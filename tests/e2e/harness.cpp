#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "e2e_config.h"

extern char** environ;

namespace e2e {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Owns a file descriptor.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) {
      close(fd_);
    }
    fd_ = fd;
  }

 private:
  int fd_;
};

// A posix_spawn call's error number, as an exception.
void check(int error, const std::string& what) {
  if (error != 0) {
    errno = error;
    fail(what);
  }
}

class FileActions {
 public:
  FileActions() {
    check(posix_spawn_file_actions_init(&actions_), "posix_spawn_file_actions_init");
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* get() { return &actions_; }
  void open(int target, const std::string& path, int flags) {
    check(posix_spawn_file_actions_addopen(&actions_, target, path.c_str(), flags, 0644),
          "posix_spawn_file_actions_addopen " + path);
  }
  void dup(int fd, int target) {
    check(posix_spawn_file_actions_adddup2(&actions_, fd, target),
          "posix_spawn_file_actions_adddup2");
  }

 private:
  posix_spawn_file_actions_t actions_{};
};

// Where one of the child's output streams goes: into the file at `path`, if one is given, or
// into a pipe that the parent reads. The pipe's ends are close-on-exec, so that a child started
// concurrently by another test thread never inherits them and holds the pipe open.
class Output {
 public:
  Output(FileActions& actions, int target, const std::string& path) {
    if (!path.empty()) {
      actions.open(target, path, O_WRONLY | O_CREAT | O_TRUNC);
      return;
    }
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
      fail("pipe2");
    read_.reset(ends[0]);
    write_.reset(ends[1]);
    actions.dup(write_.get(), target);
  }
  // Once the child holds the write end, the parent lets go of it, so that it sees the end of the
  // output when the child is gone.
  void started() { write_.reset(); }
  int readEnd() const { return read_.get(); }

 private:
  Fd read_;
  Fd write_;
};

pid_t spawn(const std::vector<std::string>& command, FileActions& actions) {
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const auto& word : command)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ);
  if (error != 0) {
    errno = error;
    fail("cannot start " + command[0]);
  }
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      fail("waitpid");
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads both pipes to their ends at once, so that a child filling one never blocks on it.
void drain(int outFd, int errFd, Result& result) {
  std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  std::array<char, 4096> buffer{};
  int open = 0;
  for (const auto& p : fds)
    open += p.fd >= 0 ? 1 : 0;
  while (open > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR)
        continue;
      fail("poll");
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0)
        continue;
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

namespace {

Result runOnce(const std::string& program, const std::vector<std::string>& args,
               const RunOptions& options) {
  std::vector<std::string> command = options.prefix;
  command.insert(command.end(), launcher.begin(), launcher.end());
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());

  FileActions actions;
  actions.open(STDIN_FILENO, "/dev/null", O_RDONLY);
  Output out(actions, STDOUT_FILENO, options.stdoutPath);
  Output err(actions, STDERR_FILENO, options.stderrPath);
  const pid_t pid = spawn(command, actions);
  out.started();
  err.started();

  Result result;
  drain(out.readEnd(), err.readEnd(), result);
  result.status = waitFor(pid);
  return result;
}

}  // namespace

namespace {

// Wine's own rare failures, seen here about once in a thousand runs of any program, even one
// that only prints a line: a message from its client, or an end with nothing written and a
// status that neither program gives without a message.
bool wineFailed(const Result& result) {
  return result.err.starts_with("wine client error:") ||
         (result.out.empty() && result.err.empty() && (result.status == 1 || result.status >= 128));
}

}  // namespace

Result run(const std::string& program, const std::vector<std::string>& args,
           const RunOptions& options) {
  Result result = runOnce(program, args, options);
  if (underWine && wineFailed(result)) {
    std::fprintf(stderr, "Wine failed (status %d, %s), running again\n", result.status,
                 result.err.empty() ? "no message" : result.err.c_str());
    result = runOnce(program, args, options);
  }
  return result;
}

Background::Background(const std::vector<std::string>& command) {
  FileActions actions;
  actions.open(STDIN_FILENO, "/dev/null", O_RDONLY);
  actions.open(STDOUT_FILENO, "/dev/null", O_WRONLY);
  actions.open(STDERR_FILENO, "/dev/null", O_WRONLY);
  pid_ = spawn(command, actions);
}

Background::~Background() {
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

}  // namespace e2e
