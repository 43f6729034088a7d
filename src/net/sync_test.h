// The determinism check behind rollback: every tick runs shown, then the match goes back a few ticks and
// runs them again silently, and each state must hash as it did the first time. A difference means a
// rollback would part the two machines' matches.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "net/match_runner.h"
#include "net/rollback_session.h"

namespace net {

class SyncTest {
 public:
  static constexpr int kMaxDepth = kMaxPredictionTicks;

  // depth: how many ticks each check goes back and runs again (1 to kMaxDepth).
  SyncTest(MatchRunner& runner, int depth);

  // Runs the tick, then checks; false at the first difference, with error naming the tick.
  bool RunTick(const TickCommands& record, std::string& error);
  int TicksRerun() const { return rerun_; }

 private:
  static std::size_t Slot(int tick) { return static_cast<std::size_t>(tick) % kSlots; }
  static constexpr int kSlots = kMaxDepth + 2;

  MatchRunner& runner_;
  int depth_;
  int tick_ = 0;
  int rerun_ = 0;
  std::array<Snapshot, kSlots> before_{};
  std::array<TickCommands, kSlots> records_{};
  std::array<std::uint64_t, kSlots> hashes_{};
  Snapshot after_;
};

}  // namespace net
