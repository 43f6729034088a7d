// Comparing hashes: each tick once, the first difference kept.
#include "net/hash_check.h"

#include "base/check.h"
#include "net/session_log.h"

namespace net {

// Each side's hashes sit in a ring of kWindow slots, a tick at its number modulo 256, and
// whichever of a tick's two hashes comes second sets off the comparison. AddOwn sets the pace:
// ownTicks_ places the window for AddRemote, Compare and OwnFrom. A slot is reused 256 ticks
// later, so an entry counts only when its stored tick matches.
void HashCheck::AddOwn(int tick, std::uint64_t hash) {
  GB_CHECK(tick == ownTicks_,
           "a final tick passed on twice or out of order: its hash would be compared against another's");
  own_[Slot(tick)] = Entry{tick, hash};
  ownTicks_ = tick + 1;
  Compare(tick);
}

void HashCheck::AddRemote(int firstTick, const std::vector<std::uint64_t>& hashes) {
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    const int tick = firstTick + static_cast<int>(i);
    // Only ticks this side still holds or will soon: anything else is stale or stray.
    if (tick < ownTicks_ - kWindow + 1 || tick >= ownTicks_ + kWindow) continue;
    Entry& entry = remote_[Slot(tick)];
    if (entry.tick == tick) continue;
    entry = Entry{tick, hashes[i]};
    Compare(tick);
  }
}

void HashCheck::ForgetRemoteFrom(int tick) {
  for (std::size_t slot = 0; slot < remote_.size(); ++slot) {
    const int at = remote_[slot].tick;
    // A compared entry stays, so a repeat of its hash is dropped as known; the others are emptied,
    // or AddRemote would keep the ended game's hash over the new one's.
    if (at >= tick && compared_[slot] != at + 1) remote_[slot] = Entry{};
  }
}

void HashCheck::Compare(int tick) {
  const Entry& mine = own_[Slot(tick)];
  const Entry& theirs = remote_[Slot(tick)];
  if (mine.tick != tick || theirs.tick != tick || compared_[Slot(tick)] == tick + 1) return;
  compared_[Slot(tick)] = tick + 1;
  checked_ += 1;
  if (log_ != nullptr) log_->HashCompared(tick, mine.hash, theirs.hash);
  if (mine.hash != theirs.hash && (mismatchTick_ < 0 || tick < mismatchTick_)) mismatchTick_ = tick;
  // With ownTicks_ at 300, ticks up to 44 are passed over uncompared, or one lost hash would hold
  // the count for good.
  while (checkedThrough_ + 1 < ownTicks_ &&
         (Compared(checkedThrough_ + 1) || checkedThrough_ + 1 <= ownTicks_ - kWindow)) {
    checkedThrough_ += 1;
  }
}

int HashCheck::OwnFrom(int otherChecked, int max, std::vector<std::uint64_t>& out) const {
  out.clear();
  int first = otherChecked;
  if (first < ownTicks_ - kWindow + 1) first = ownTicks_ - kWindow + 1;
  if (first < 0) first = 0;
  for (int tick = first; tick < ownTicks_ && tick < first + max; ++tick) out.push_back(own_[Slot(tick)].hash);
  return first;
}

}  // namespace net
