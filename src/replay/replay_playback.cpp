// Playback: one record a tick, a hash compared wherever the recorder kept one.
#include "replay/replay_playback.h"

#include "base/check.h"
#include "base/version.h"
#include "game/world.h"

namespace replay {

bool ReplayPlayback::Check(const World& world, std::string& error) {
  GB_CHECK(next_ < replay_.ticks.size(), "a replay checked past its last tick");
  // Advances before the comparison, so TicksPlayed counts this tick even when its hash differs;
  // tick itself is zero-based.
  const std::size_t tick = next_++;
  if ((tick + 1) % kHashInterval != 0) return true;
  GB_CHECK((tick + 1) / kHashInterval <= replay_.hashes.size(), "a replay's hash due past the hashes its file holds");
  world.SaveState(state_);
  // With an interval of 40, tick 39 is the first compared, against hashes[40 / 40 - 1], the first
  // entry; tick 79 uses the second.
  if (state_.Hash() == replay_.hashes[(tick + 1) / kHashInterval - 1]) return true;
  error = "the replay no longer matches the game at tick " + std::to_string(tick) + " (recorded by " + kGameName +
          " " + replay_.gameVersion + ", this is " + kGameVersion + ")";
  return false;
}

}  // namespace replay
