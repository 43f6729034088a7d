// The shared positions do what their names promise, so the benchmarks measure what they claim to.
#include <gtest/gtest.h>

#include "scenarios.h"
#include "support/match_fixture.h"

namespace {

// Puts the fixture's world into one of the shared scenarios, runs ticks through the fixture and
// checks the outcome on the world itself. The scenario call comes first in each test, as it sets
// the state that the ticks start from. Both the world and the player's recorded events belong to
// the fixture.
class ScenariosTest : public MatchFixture {};

TEST_F(ScenariosTest, KickOffStaysStillWithoutKeys) {
  scenarios::KickOff(world);
  const Vec3 robot1 = world.robot1.body.GetPosition();
  Ticks(20);
  EXPECT_EQ(world.robot1.body.GetPosition(), robot1);
  EXPECT_EQ(*world.ball.GetCentrePoint(), (Vec3{0.0f, -7.5f, 0.0f}));
  EXPECT_FALSE(world.bomber.active);
}

TEST_F(ScenariosTest, BusyPositionHasEveryContactABomberAndFiftySplats) {
  scenarios::BusyPosition(world);
  scenarios::BusyPosition(world);  // repeatable: the splats are not added twice
  EXPECT_EQ(world.splats.nodes.size(), 50u);
  EXPECT_TRUE(world.bomber.active);
  // Setting up the position may leave events behind; clearing them makes the list below the sounds
  // of one tick.
  player.events.clear();
  Tick();
  EXPECT_EQ(SoundEvents(), (std::vector<std::string>{"sound/back.mp3", "sound/good.wav", "sound/bad.wav"}));
  EXPECT_TRUE(world.robot1.alive);
  EXPECT_TRUE(world.robot2.alive);
}

TEST_F(ScenariosTest, TheShotOnTheGoalLineIsTurnedBack) {
  scenarios::ShotOnTheGoalLine(world);
  Tick();
  EXPECT_LT(world.ball.GetVelocity().x, 0.0f);
  Ticks(200);
  EXPECT_EQ(world.score[0], 0);
}

TEST_F(ScenariosTest, TheShotIntoTheRightGoalScoresForPlayer1) {
  scenarios::ShotIntoTheRightGoal(world);
  Tick();
  EXPECT_EQ(world.score[0], 1);
  EXPECT_EQ(world.goalScorer, 0);
}

TEST_F(ScenariosTest, TheBomberRunCrossesTheFieldDroppingBombs) {
  scenarios::BomberRun(world);
  int steps = 0;
  // The cap of 500 steps ends the loop if the bomber never leaves; the check after it then fails
  // instead of the test hanging.
  while (world.bomber.active && steps < 500) {
    Tick();
    ++steps;
  }
  EXPECT_FALSE(world.bomber.active);
  EXPECT_GE(world.splats.nodes.size(), 1u);
  EXPECT_LT(world.bomber.body.GetY(), -48.0f + 1.0f);
}

}  // namespace
