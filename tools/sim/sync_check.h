// --sync-test: the simulator's match run through the rollback's determinism check, so every tick is
// also run again from a few ticks back, silently, and must come out the same.
#pragma once

#include <string>

#include "net/camera_framing.h"
#include "net/match_runner.h"
#include "net/sync_test.h"
#include "sim_match.h"

namespace sim {

class SimSyncCheck {
 public:
  // After the match's Start: the views stand where the first tick finds them.
  SimSyncCheck(SimMatch& match, int depth);

  // The tick shown, as SimMatch::RunTick runs it, then the check; false with error at a difference.
  bool RunTick(const TickCommands& commands, TickEvents& events, std::string& error);

 private:
  SimMatch& match_;
  net::CameraFraming framing_;
  GameTick tick_;
  net::MatchRunner runner_;
  net::SyncTest check_;
};

}  // namespace sim
