// Plays a replay's records back one tick at a time and checks, at each checkpoint (every 40 ticks),
// that the match is still the one recorded.
#pragma once

#include <string>

#include "game/match_state.h"
#include "replay/replay.h"

class World;

namespace replay {

class ReplayPlayback {
 public:
  explicit ReplayPlayback(Replay replay) : replay_(std::move(replay)) {}

  bool Done() const { return next_ >= replay_.ticks.size(); }
  // The record of the next tick; only while not Done.
  const TickCommands& Next() const { return replay_.ticks[next_]; }
  // Call after that tick has run on world. False when its hash was due and differs; error then names
  // the tick and both versions, and the replay should stop.
  bool Check(const World& world, std::string& error);
  int TicksPlayed() const { return static_cast<int>(next_); }
  const Replay& Recorded() const { return replay_; }

 private:
  Replay replay_;
  std::size_t next_ = 0;
  MatchState state_;
};

}  // namespace replay
