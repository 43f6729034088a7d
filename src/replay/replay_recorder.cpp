// The recorder: records in order, a hash whenever a stretch of 40 ticks is complete.
#include "replay/replay_recorder.h"

#include "base/version.h"
#include "game/world.h"

namespace replay {

ReplayRecorder::ReplayRecorder(std::uint64_t seed, std::vector<std::string> settings) {
  replay_.gameVersion = kGameVersion;
  replay_.seed = seed;
  replay_.settings = std::move(settings);
}

void ReplayRecorder::Record(const TickCommands& commands, const World& world) {
  replay_.ticks.push_back(commands);
  if (replay_.ticks.size() % kHashInterval != 0) return;
  world.SaveState(state_);
  replay_.hashes.push_back(state_.Hash());
}

}  // namespace replay

namespace replay {

void ReplayRecorder::Record(const TickCommands& commands, std::uint64_t stateHashAfter) {
  replay_.ticks.push_back(commands);
  if (replay_.ticks.size() % kHashInterval == 0) replay_.hashes.push_back(stateHashAfter);
}

}  // namespace replay
