// posix_spawn with two pipes; our ends never block, and the child is reaped with WNOHANG.
#include "platform/process/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

// Runs another program with its standard input and output on two pipes. Start makes the pipes and
// the process, Send and Receive move what they can without waiting, and Ended collects the exit
// status. Kill closes the pipes and signals the child but leaves pid_ set, so that Ended or the
// destructor can still reap it.
extern char** environ;

namespace process {
namespace {

bool NonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string HowEnded(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// The -1 makes a second call harmless; closing the old number again could hit a descriptor opened
// since.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::~ChildProcess() {
  Kill();
  int status = 0;
  // A signal can break off the wait, so it is repeated until the killed child is reaped and leaves
  // no zombie.
  while (pid_ > 0 && waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

bool ChildProcess::Start(const std::string& path, const std::vector<std::string>& args, std::string& error) {
  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  // O_CLOEXEC keeps the pipe ends themselves out of the child; the copies that dup2 makes on its
  // standard input and output lack the flag and stay open.
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    error = std::string("no pipe for it: ") + std::strerror(errno);
    for (int fd : {input[0], input[1], output[0], output[1]}) {
      if (fd >= 0) close(fd);
    }
    return false;
  }
  // A program gone while a line is on its way must fail the write, not end the game.
  std::signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so the child is given the default SIGPIPE back.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> words{path};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into words, so words must not change from here until the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(input[0]);
  // While our copy of this write end is open, Receive cannot see the end of the child's output.
  close(output[1]);
  toChild_ = input[1];
  fromChild_ = output[0];
  if (failed != 0) {
    error = std::strerror(failed);
    ClosePipes();
    return false;
  }
  pid_ = pid;
  if (!NonBlocking(toChild_) || !NonBlocking(fromChild_)) {
    error = std::string("its pipes cannot be set not to wait: ") + std::strerror(errno);
    Kill();
    return false;
  }
  return true;
}

bool ChildProcess::Send(const std::string& text) {
  if (toChild_ < 0) return false;
  // Text that would take the queue past kMaxUnsent is dropped whole, so what is queued is never
  // cut in the middle.
  if (unsent_.size() + text.size() <= kMaxUnsent) unsent_ += text;
  while (!unsent_.empty()) {
    const ssize_t written = write(toChild_, unsent_.data(), unsent_.size());
    if (written > 0) {
      unsent_.erase(0, static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      // The pipe is full: the rest stays in unsent_ and goes out first at the next Send, even one
      // with empty text.
      return true;
    } else {
      CloseFd(toChild_);
      return false;
    }
  }
  return true;
}

bool ChildProcess::Receive(std::string& out) {
  if (fromChild_ < 0) return false;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fromChild_, buffer, sizeof buffer);
    if (got > 0) {
      out.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else if (got < 0 && errno == EAGAIN) {
      return true;
    } else {
      CloseFd(fromChild_);
      return false;
    }
  }
}

bool ChildProcess::Ended(std::string& how) {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  // Once reaped, the number may be given to another process, so Kill must no longer signal it.
  pid_ = -1;
  how = HowEnded(status);
  return true;
}

void ChildProcess::Kill() {
  ClosePipes();
  if (pid_ > 0) kill(pid_, SIGKILL);
}

void ChildProcess::ClosePipes() {
  CloseFd(toChild_);
  CloseFd(fromChild_);
  unsent_.clear();
}

}  // namespace process
