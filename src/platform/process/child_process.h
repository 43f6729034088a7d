// A program started without a shell, talked to through pipes on its standard input and output, and
// never waited on: every call returns at once.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace process {

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Ends the program if it still runs, and reaps it.
  ~ChildProcess();

  // Runs path with argv {path, args...}; its standard error stays the game's. False with the reason.
  bool Start(const std::string& path, const std::vector<std::string>& args, std::string& error);
  // Sends text, or as much as the pipe takes now; the rest goes with the next call. Text the program
  // leaves unread past kMaxUnsent is dropped, a line at a time. False once the program's input is gone.
  bool Send(const std::string& text);
  // Appends what the program has written since the last call. False at the end of its output.
  bool Receive(std::string& out);
  // True once the program has ended, with how it ended ("exit status 3", "signal 9").
  bool Ended(std::string& how);
  // Ends the program (SIGKILL) and closes the pipes; Ended reaps it later.
  void Kill();

  static constexpr std::size_t kMaxUnsent = 1 << 16;

 private:
  void ClosePipes();

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string unsent_;
};

}  // namespace process
