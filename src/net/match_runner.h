// A match an online session can run, save and restore: the World with its tick, the cameras' framing, and
// the random generator, which the World draws from a global. Each runner keeps the generator's place
// itself, so two matches in one process (a test's two machines, the simulator's straight run beside the
// online one) never draw each other's numbers.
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
  // Own: the runner keeps its generator's place, starting where the generator stands now. Shared: the
  // match draws from the global generator as a plain run does, for the one match of a process that
  // others read (the simulator's trace hashes the world itself).
  enum class Generator { Own, Shared };

  // The tick must move its cameras through framing (may be null: a match without views).
  MatchRunner(World& world, GameTick& tick, CameraFraming* framing, Generator generator = Generator::Own);

  GameTick::Outcome Run(const TickCommands& commands, GameTick::Presentation presentation);
  void Save(Snapshot& out);
  void Restore(const Snapshot& snapshot);
  World& GetWorld() { return world_; }

 private:
  World& world_;
  GameTick& tick_;
  CameraFraming* framing_;
  Generator generator_;
  RandomState random_;
};

}  // namespace net
