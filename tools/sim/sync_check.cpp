// The sync test over the simulator's own match, its views moved through the framing.
#include "sync_check.h"

namespace sim {

SimSyncCheck::SimSyncCheck(SimMatch& match, int depth)
    : match_(match),
      framing_(&match.fieldView, net::StartFraming(match.world.zoom)),
      tick_(TickLinks{&match.world, &framing_, &match.sounds, ScoreLabels{&match.player1Label, &match.player2Label}, {}}),
      runner_(match.world, tick_, &framing_),
      check_(runner_, depth) {}

bool SimSyncCheck::RunTick(const TickCommands& commands, TickEvents& events, std::string& error) {
  const bool same = check_.RunTick(commands, error);
  events = match_.TakeEvents();
  return same;
}

}  // namespace sim
