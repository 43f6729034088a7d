// The session log's lines: "<ms>ms <side> <event> tick=<n> ...", appended with plain write calls.
#include "net/session_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "game/match_state.h"

namespace net {

std::string SessionLogPath() {
  const char* path = std::getenv("GRIDBRAWL_LOG");
  // A std::string must not be built from the null that getenv gives for an unset variable.
  return path != nullptr ? path : "";
}

SessionLog::SessionLog(const std::string& path, const char* side, std::ostream& err)
    : path_(path), side_(side), err_(err) {
  // Never waits: a pipe nobody reads is refused rather than holding the game before its match.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
  // A failed open leaves fd_ negative, which is how Line and Write know to do nothing.
  if (fd_ < 0) {
    err_ << "GRIDBRAWL_LOG: cannot open '" << path << "' for the session log (" << std::strerror(errno)
         << "); the match goes on without it\n";
  }
}

SessionLog::~SessionLog() {
  // Lines added since the last poll are still pending and would be lost if the file were closed
  // first.
  Write();
  if (fd_ >= 0) ::close(fd_);
}

void SessionLog::Rollback(int tick, int depth) { Line("rollback", tick, " depth=" + std::to_string(depth)); }

void SessionLog::WaitForInput(int tick, int remoteTicks) {
  Line("wait", tick, " for=input remote_ticks=" + std::to_string(remoteTicks));
}

void SessionLog::WaitForClock(int tick) { Line("wait", tick, " for=clock"); }

void SessionLog::Timeout(const char* what, int tick, std::uint32_t afterMs) {
  Line("timeout", tick, std::string(" what=") + what + " after_ms=" + std::to_string(afterMs));
}

void SessionLog::HashCompared(int tick, std::uint64_t own, std::uint64_t theirs) {
  Line("hash", tick, " own=" + HashText(own) + " theirs=" + HashText(theirs) + (own == theirs ? " same" : " differ"));
}

void SessionLog::Comeback(const char* what, int tick) { Line("comeback", tick, std::string(" what=") + what); }

void SessionLog::Line(const char* event, int tick, const std::string& rest) {
  // Without a file nothing is collected, so pending_ cannot grow through a match that is not
  // logged.
  if (fd_ < 0) return;
  // The time is the one last given to SetNow, 0 before that: "1200ms host rollback tick=340
  // depth=3".
  pending_ += std::to_string(nowMs_) + "ms " + side_ + " " + event + " tick=" + std::to_string(tick) + rest + "\n";
}

void SessionLog::Write() {
  std::size_t done = 0;
  // A write may take only part of the bytes, so done counts what has gone and the loop sends the
  // rest.
  while (fd_ >= 0 && done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    // A signal came before anything was written; the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    // The file is opened non-blocking, so a full pipe fails here too and ends the log rather than
    // holding the game.
    if (n <= 0) {
      err_ << "GRIDBRAWL_LOG: writing the session log to '" << path_ << "' failed ("
           << (n < 0 ? std::strerror(errno) : "nothing written") << "); the match goes on without it\n";
      ::close(fd_);
      // Ends this loop, turns later lines away and keeps the destructor from closing the
      // descriptor a second time.
      fd_ = -1;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  pending_.clear();
}

}  // namespace net
