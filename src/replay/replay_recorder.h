// Records a run as it is played: each tick's record, and the state hash every 40 ticks.
#pragma once

#include "game/match_state.h"
#include "replay/replay.h"

class World;

namespace replay {

class ReplayRecorder {
 public:
  ReplayRecorder(std::uint64_t seed, std::vector<std::string> settings);

  // Call after the tick that consumed commands has run on world.
  void Record(const TickCommands& commands, const World& world);
  // The same for a tick run earlier, with the hash of the state it left (an online match's final ticks).
  void Record(const TickCommands& commands, std::uint64_t stateHashAfter);
  const Replay& Recorded() const { return replay_; }

 private:
  Replay replay_;
  MatchState state_;
};

}  // namespace replay
