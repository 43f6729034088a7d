// Recognising a triangle drawn before, recording its spans and copying them back.
#include "platform/raster/triangle_replay.h"

#include <cstring>

namespace platform {
namespace {

// Recognises a triangle by its key among a few slots and moves it through three stages. The first
// sight claims a slot and is only drawn; the second makes Replay point recording_ at the slot, and
// Keep then appends each drawn span; later sights copy those spans into the frame. Each Replay
// ends the recording before it, so a triangle's spans must be handed over before the next call.
bool SameKey(const TriangleReplay::Key& a, const TriangleReplay::Key& b) {
  return a.picture == b.picture && std::memcmp(a.corners.data(), b.corners.data(), sizeof a.corners) == 0;
}

}  // namespace

TriangleReplay::Outcome TriangleReplay::Replay(const Key& key, std::uint32_t* frame, int width) {
  // Without this reset, spans of the next triangle could land in the previous one's entry.
  recording_ = nullptr;
  for (Entry& entry : entries_) {
    if (!entry.seen || !SameKey(entry.key, key)) continue;
    if (!entry.kept) {
      entry.kept = true;
      recording_ = &entry;
      return Outcome::kRecord;
    }
    const std::uint32_t* from = entry.pixels.data();
    // Pixels lie packed in span order: after spans of 5 and 3, the third starts at 8.
    for (const Span& span : entry.spans) {
      const auto count = static_cast<std::size_t>(span.xEnd - span.xStart);
      std::memcpy(frame + static_cast<std::size_t>(span.y) * static_cast<std::size_t>(width) + span.xStart, from,
                  count * sizeof(std::uint32_t));
      from += count;
    }
    return Outcome::kReplayed;
  }
  // A newcomer takes the place of the one that came longest ago.
  newest_ = (newest_ + 1) % kEntries;
  Entry& entry = entries_[newest_];
  entry.key = key;
  entry.seen = true;
  entry.kept = false;
  entry.spans.clear();
  entry.pixels.clear();
  return Outcome::kDraw;
}

void TriangleReplay::Keep(int y, int xStart, int xEnd, const std::uint32_t* row) {
  if (recording_ == nullptr || xEnd <= xStart) return;
  recording_->spans.push_back({y, xStart, xEnd});
  const std::size_t at = recording_->pixels.size();
  const auto count = static_cast<std::size_t>(xEnd - xStart);
  recording_->pixels.resize(at + count);
  std::memcpy(recording_->pixels.data() + at, row + xStart, count * sizeof(std::uint32_t));
}

}  // namespace platform
