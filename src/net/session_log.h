// The online session's decisions, one line each, for reading after a match: every rollback with its
// depth, every wait, every timeout, every hash compared. Lines collect in memory and reach the file
// only when the session polls, so a tick never waits on a disk.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace net {

// The file GRIDBRAWL_LOG names; empty when the variable is unset or empty (nothing is then logged).
std::string SessionLogPath();

class SessionLog {
 public:
  // Lines are added to the end of path, each starting with side ("host", "joiner"). A path that
  // cannot be opened is told once on err, and nothing is logged.
  SessionLog(const std::string& path, const char* side, std::ostream& err);
  ~SessionLog();
  SessionLog(const SessionLog&) = delete;
  SessionLog& operator=(const SessionLog&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The session's clock, for the lines that follow.
  void SetNow(std::uint32_t nowMs) { nowMs_ = nowMs; }

  // The match went back to tick and ran depth ticks again.
  void Rollback(int tick, int depth);
  // No tick ran this frame: the other side's input is as far behind as prediction may go.
  void WaitForInput(int tick, int remoteTicks);
  // No tick ran this frame: this side is ahead of the other's clock.
  void WaitForClock(int tick);
  // A time limit ran out: what, at which tick, after how long (without word from the other side, or
  // since the session started while it connects).
  void Timeout(const char* what, int tick, std::uint32_t afterMs);
  void HashCompared(int tick, std::uint64_t own, std::uint64_t theirs);
  // A step of a game's return to its match after it ended: what, at which tick.
  void Comeback(const char* what, int tick);

  // The lines since the last call to the file; off the tick's path. A failed write is told once on
  // err, and logging stops.
  void Write();

 private:
  void Line(const char* event, int tick, const std::string& rest);

  std::string path_;
  std::string side_;
  std::ostream& err_;
  int fd_ = -1;
  std::string pending_;
  std::uint32_t nowMs_ = 0;
};

}  // namespace net
