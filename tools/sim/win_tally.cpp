// A win is ten goals (the win celebration starts) or the other robot bombed (its countdown ends in
// a restart); a bomb that wrecks both robots wins nothing.
#include "win_tally.h"

#include "game/world.h"
#include "rules/match_rules.h"

namespace sim {

void WinTally::After(const World& world) {
  const MatchCounters& c = world.counters;
  if (c.goalCounter == 1 && lastGoalCounter_ != 1 && (world.goalScorer == 0 || world.goalScorer == 1)) {
    ++goals[static_cast<std::size_t>(world.goalScorer)];
  }
  if (c.winCounter == 1 && lastWinCounter_ != 1) {
    // The win check looks at player 1 first.
    ++wins[world.score[0] >= rules::kWinningScore ? 0 : 1];
  }
  // The countdown ends in a restart only outside a pause; a pause ends it without one.
  const bool bombedOut = lastRespawnCounter_ > 0 && c.respawnCounter == 0 && !world.paused;
  if (bombedOut && lastAlive_[0] != lastAlive_[1]) ++wins[lastAlive_[0] ? 0 : 1];
  lastGoalCounter_ = c.goalCounter;
  lastWinCounter_ = c.winCounter;
  lastRespawnCounter_ = c.respawnCounter;
  lastAlive_ = {world.robot1.alive, world.robot2.alive};
}

std::string WinTally::Json(int ticks) const {
  return "{\"ticks\": " + std::to_string(ticks) + ", \"goals\": [" + std::to_string(goals[0]) + ", " +
         std::to_string(goals[1]) + "], \"wins\": [" + std::to_string(wins[0]) + ", " + std::to_string(wins[1]) +
         "]}";
}

}  // namespace sim
