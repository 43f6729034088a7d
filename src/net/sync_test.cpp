// The check: the shown run's hashes, then a silent rerun from up to depth ticks back.
#include "net/sync_test.h"

#include <algorithm>
#include <cstring>

#include "game/match_state.h"

namespace net {

SyncTest::SyncTest(MatchRunner& runner, int depth) : runner_(runner), depth_(std::clamp(depth, 1, kMaxDepth)) {
  runner_.Save(before_[Slot(0)]);
}

bool SyncTest::RunTick(const TickCommands& record, std::string& error) {
  const int tick = tick_++;
  records_[Slot(tick)] = record;
  runner_.Run(record, GameTick::Presentation::Shown);
  runner_.Save(before_[Slot(tick + 1)]);
  hashes_[Slot(tick)] = before_[Slot(tick + 1)].state.Hash();

  const int from = std::max(0, tick - depth_ + 1);
  runner_.Restore(before_[Slot(from)]);
  for (int t = from; t <= tick; ++t) {
    runner_.Run(records_[Slot(t)], GameTick::Presentation::Silent);
    runner_.Save(after_);
    rerun_ += 1;
    const std::uint64_t again = after_.state.Hash();
    if (again != hashes_[Slot(t)]) {
      error = "tick " + std::to_string(t) + " ran again from tick " + std::to_string(from) + " hashes " +
              HashText(again) + ", not " + HashText(hashes_[Slot(t)]) + " as the first time";
      return false;
    }
  }
  // The views too must stand where the shown run left them.
  if (std::memcmp(&after_.framing, &before_[Slot(tick + 1)].framing, sizeof(Framing)) != 0) {
    error = "tick " + std::to_string(tick) + " ran again from tick " + std::to_string(from) +
            " leaves the views framed otherwise than the first time";
    return false;
  }
  return true;
}

}  // namespace net
