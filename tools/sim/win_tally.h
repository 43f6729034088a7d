// Goals and won matches of each player over a run in which the match restarts after every win.
#pragma once

#include <array>
#include <string>

class World;

namespace sim {

class WinTally {
 public:
  // After every tick; sees each goal and each win once, on the tick it happens.
  void After(const World& world);
  // {"ticks": N, "goals": [a, b], "wins": [a, b]}
  std::string Json(int ticks) const;

  std::array<int, 2> goals{};
  std::array<int, 2> wins{};

 private:
  int lastGoalCounter_ = 0;
  int lastWinCounter_ = 0;
  int lastRespawnCounter_ = 0;
  std::array<bool, 2> lastAlive_{true, true};
};

}  // namespace sim
