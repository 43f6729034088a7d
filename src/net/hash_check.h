// Desync detection: the state hashes of both sides' final ticks, compared tick by tick as both are known.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace net {

class SessionLog;

class HashCheck {
 public:
  static constexpr int kWindow = 256;

  // This side's state after a final tick; ticks come in order from 0.
  void AddOwn(int tick, std::uint64_t hash);
  // The other side's hashes from firstTick on.
  void AddRemote(int firstTick, const std::vector<std::uint64_t>& hashes);

  // The other side's hashes not yet compared, from this tick on, are forgotten: its game ended, and the
  // one that comes back sends its own.
  void ForgetRemoteFrom(int tick);

  // For the next packet: this side's hashes from the first tick the other side has not compared on (it
  // says how many it has, from 0), at most max; gives the tick of the first.
  int OwnFrom(int otherChecked, int max, std::vector<std::uint64_t>& out) const;

  // Where each comparison is logged (may be null).
  void SetLog(SessionLog* log) { log_ = log; }

  bool Mismatch() const { return mismatchTick_ >= 0; }
  int MismatchTick() const { return mismatchTick_; }
  // Ticks compared; how many from 0 on without a gap (a tick whose hash never came in time is passed
  // over once it leaves the window); whether this tick has been.
  int Checked() const { return checked_; }
  int CheckedFromStart() const { return checkedThrough_ + 1; }
  bool Compared(int tick) const { return tick >= 0 && compared_[Slot(tick)] == tick + 1; }

 private:
  struct Entry {
    int tick = -1;
    std::uint64_t hash = 0;
  };
  void Compare(int tick);
  static std::size_t Slot(int tick) { return static_cast<std::size_t>(tick) % kWindow; }

  std::array<Entry, kWindow> own_{};
  std::array<Entry, kWindow> remote_{};
  std::array<int, kWindow> compared_{};  // the tick each slot last compared, plus one
  int ownTicks_ = 0;
  int checked_ = 0;
  int checkedThrough_ = -1;
  int mismatchTick_ = -1;
  SessionLog* log_ = nullptr;
};

}  // namespace net
