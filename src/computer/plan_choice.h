// Choosing how to drive near the ball by trying a few plans on a copy of the match and keeping the
// one whose outcome is best: no own goal, the ball on towards the other goal, the robot goal-side.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "computer/computer_level.h"
#include "computer/computer_random.h"
#include "computer/key_hold.h"
#include "computer/lookahead.h"
#include "computer/sighting.h"
#include "computer/vec2.h"
#include "game/commands.h"

namespace computer {

// A way of driving for the next second: at a point that moves with the ball (or stays put), forward
// or backing, kicking when the ball is at the front.
struct DrivePlan {
  Vec2 offset;            // from the ball, or from the field's origin when fixed
  bool fixed = false;
  bool backward = false;
  bool kick = false;

  PlayerCommands Keys(const Sighting& seen) const;
};

class PlanChoice {
 public:
  PlanChoice(int player, const Skill& skill, std::uint64_t seed);

  // The plan to drive by, or nothing when the usual one does as well: tried from the match as it was
  // seen a reaction time ago, carried on over the keys pressed since. longUntouched: the robot has
  // not reached the ball for a long while, so any touch counts, and a plan is always given.
  std::optional<DrivePlan> Choose(const MatchState& then, std::span<const PlayerCommands> pressedSince,
                                  const DrivePlan& usual, const KeyHold& hand, bool longUntouched);

 private:
  float Score(const PlanOutcome& outcome, const Sighting& start, bool longUntouched) const;

  int player_;
  float attack_;
  Skill skill_;
  ComputerRandom random_;  // the copy's own dice: the match's numbers to come are not seen
  Lookahead lookahead_;
};

}  // namespace computer
