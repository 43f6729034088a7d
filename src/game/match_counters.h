// The counters that outlive every match: each is reset only by the end of its own sequence.
#pragma once

#include "rules/match_rules.h"

struct MatchCounters {
  int pauseCountdown = rules::kPauseCountdownStart;  // ticks spent paused, counting down
  int respawnCounter = 0;                     // ticks a robot has been trashed, shared by both robots
  int goalCounter = 0;                        // steps of the running goal celebration
  int winCounter = 0;                         // steps of the running win celebration
};
