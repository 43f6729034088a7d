// Two players pressing random keys, for long matches driven by the tests.
#pragma once

#include <cstdint>
#include <random>

#include "game/commands.h"
#include "input/key_bindings.h"
#include "input/key_state.h"

// The players: a new random snapshot every few ticks, mostly the game's keys with now and then a
// stray one, read through the default bindings, and now and then a panel action or a failed read.
class RandomPlayers {
 public:
  explicit RandomPlayers(std::uint32_t seed) : generator_(seed) {}

  TickCommands Next(bool paused);
  // Random play seldom gets past a goal or two before a restart; now and then the simulator's score
  // override puts a player one goal from winning, so bombers, splats and match ends come round too.
  int ScoreBoost() { return Chance(20000) ? std::uniform_int_distribution<int>(1, 2)(generator_) : 0; }

 private:
  bool Chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(generator_) == 1; }
  void Redraw();

  std::mt19937 generator_;
  input::KeyBindings bindings_ = input::KeyBindings::Defaults();
  input::KeyState keys_;
  int hold_ = 0;
};
