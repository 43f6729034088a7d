// Plans tried on a copy of the match: the copy's tick is the match's own, so a run with given keys
// ends where the match itself goes with them, hits and goals included, and leaves the match alone.
#include <gtest/gtest.h>

#include <array>

#include "base/angles.h"
#include "computer/lookahead.h"
#include "rules/match_rules.h"
#include "support/match_fixture.h"

namespace {

using computer::KeyHold;
using computer::Lookahead;
using computer::PlanDriver;
using computer::PlanOutcome;

class HeldKeys : public PlanDriver {
 public:
  explicit HeldKeys(PlayerCommands keys) : keys_(keys) {}
  PlayerCommands Keys(const computer::Sighting&) override { return keys_; }

 private:
  PlayerCommands keys_;
};

class LookaheadTest : public MatchFixture {
 protected:
  MatchState State() const {
    MatchState state;
    world.SaveState(state);
    return state;
  }
};

TEST_F(LookaheadTest, ARunEndsWhereTheMatchGoesWithTheSameKeysAndSeesTheHit) {
  ClearTheField();
  PlaceRobot(world.robot1, -20.0f, -12.0f, -kHalfPi);  // facing +x, the ball ahead
  PlaceBall(-8.0f, -8.0f, 0.0f, 0.0f);
  const MatchState start = State();
  PlayerCommands forward;
  forward.forward = true;
  HeldKeys drive(forward);
  HeldKeys nothing{PlayerCommands{}};
  Lookahead lookahead;
  // Ten ticks of the same keys bring the copy to where the match stands after them.
  const std::array<PlayerCommands, 10> since = {forward, forward, forward, forward, forward,
                                                forward, forward, forward, forward, forward};
  lookahead.Start(start, 0, since, nothing);
  const PlanOutcome outcome = lookahead.Run(0, drive, KeyHold{}, nothing, 80);
  EXPECT_EQ(start.Hash(), State().Hash()) << "the lookahead changed the match it was given";

  TickCommands commands;
  commands.players[0] = forward;
  for (int t = 0; t < 90; ++t) Tick(commands);
  const computer::Sighting real = computer::See(State(), 0);
  EXPECT_EQ(outcome.end.ball, real.ball);
  EXPECT_EQ(outcome.end.own.centre, real.own.centre);
  EXPECT_TRUE(outcome.touched);
  EXPECT_FALSE(outcome.scored || outcome.conceded);

  // Standing still, the robot touches nothing.
  lookahead.Start(start, 0, {}, nothing);
  EXPECT_FALSE(lookahead.Run(0, nothing, KeyHold{}, nothing, 80).touched);
}

TEST_F(LookaheadTest, AGoalEndsTheRunAndCountsForTheSideThatScored) {
  ClearTheField();
  PlaceBall(-30.0f, rules::kFieldCentreY, -1.0f, 0.0f);  // rolling fast into player 1's goal
  const MatchState start = State();
  HeldKeys nothing{PlayerCommands{}};
  Lookahead lookahead;
  lookahead.Start(start, 0, {}, nothing);
  const PlanOutcome one = lookahead.Run(0, nothing, KeyHold{}, nothing, 60);
  EXPECT_TRUE(one.conceded);
  EXPECT_FALSE(one.scored);
  lookahead.Start(start, 1, {}, nothing);
  const PlanOutcome two = lookahead.Run(1, nothing, KeyHold{}, nothing, 60);
  EXPECT_TRUE(two.scored);
  EXPECT_FALSE(two.conceded);
  // A copy made midway runs the same.
  const Lookahead copy = lookahead;
  Lookahead again = copy;
  EXPECT_TRUE(again.Run(1, nothing, KeyHold{}, nothing, 60).scored);
}

}  // namespace
