// The computer's model of a rolling ball against the match's own step: off the long edges, back
// off a goal line beside the mouth, and on through the mouth, tick by tick.
#include <gtest/gtest.h>

#include <cmath>

#include "computer/ball_path.h"
#include "support/match_fixture.h"

namespace {

class BallPathTest : public MatchFixture {};

struct Roll {
  const char* what;
  float x, y, vx, vy;
};

TEST_F(BallPathTest, TheModelRollsTheBallAsTheMatchDoesUntilAGoal) {
  constexpr Roll kRolls[] = {
      {"at the right goal line above the mouth", 30.0f, -1.0f, 0.8f, 0.0f},
      {"at the left goal line below the mouth", -25.0f, -19.0f, -0.9f, 0.05f},
      {"off the bottom edge, then the right goal line", 20.0f, -14.0f, 0.7f, -0.5f},
      {"into the right goal's mouth", 25.0f, -8.2f, 0.6f, 0.0f},
  };
  constexpr int kTicks = 150;
  for (const Roll& roll : kRolls) {
    PlaceRobot(world.robot1, -12.0f, 2.0f, 0.0f);  // up at the top edge, out of every path
    PlaceRobot(world.robot2, 4.0f, 2.0f, 0.0f);
    PlaceBall(roll.x, roll.y, roll.vx, roll.vy);
    computer::BallPath path({roll.x, roll.y}, {roll.vx, roll.vy});
    bool turnedBack = false;
    int t = 0;
    for (; t < kTicks; ++t) {
      Steps(1);
      path.Step();
      if (!world.ball.IsVisible()) break;  // a goal: the ball is taken away
      const Vec3 ball = *world.ball.GetCentrePoint();
      ASSERT_NEAR(path.At().x, ball.x, 0.05f) << roll.what << ", tick " << t;
      ASSERT_NEAR(path.At().y, ball.y, 0.05f) << roll.what << ", tick " << t;
      turnedBack = turnedBack || path.Velocity().x * roll.vx < 0.0f;
    }
    const bool goal = t < kTicks;
    EXPECT_EQ(goal, !turnedBack) << roll.what;
  }
}

}  // namespace
