// A match an online session can run, save and restore: the World with its tick and the cameras'
// framing. The World holds its own generator, so two matches in one process (a test's two machines,
// the simulator's straight run beside the online one) never draw each other's numbers.
#pragma once

#include <cstdint>

#include "game/game_tick.h"
#include "game/match_state.h"
#include "net/camera_framing.h"

class World;

namespace net {

struct Snapshot {
  MatchState state;
  Framing framing;
};

class MatchRunner {
 public:
  // The tick must move its cameras through framing (may be null: a match without views).
  MatchRunner(World& world, GameTick& tick, CameraFraming* framing);

  GameTick::Outcome Run(const TickCommands& commands, GameTick::Presentation presentation);
  void Save(Snapshot& out);
  void Restore(const Snapshot& snapshot);
  World& GetWorld() { return world_; }

 private:
  World& world_;
  GameTick& tick_;
  CameraFraming* framing_;
};

}  // namespace net
