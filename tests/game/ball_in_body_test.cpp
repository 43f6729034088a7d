// The ball never ends a tick inside a robot's body, in the position where a kick once drove it in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "replay/match_setting.h"
#include "support/match_fixture.h"

namespace {

// Hard against hard, seed 2, after tick 22,605 (score 9 : 7, robot 2 far off): the ball rolls at
// player 1's front while the robot turns right. The next tick's kick, right and forward sent the
// ball's centre into the body, where it stayed for 20,000 ticks.
const std::vector<std::string> kBeforeTheKick = {
    "zoom=0.999998212",       "ball.x=-31.8680496",      "ball.y=-11.59797",         "ball.vx=-0.717840314",
    "ball.vy=0.62005794",     "robot1.x=-38.6915321",    "robot1.y=-15.6590223",     "robot1.angle=-1.41708994",
    "robot1.vx=0.656684399",  "robot1.vy=0.284317344"};

bool InsideTheBody(const Robot& robot, const Vec3& point) {
  const Vec3 local = robot.ToBodyFrame(point);
  return std::fabs(local.x) < Robot::kBodyHalfSize.x && std::fabs(local.y) < Robot::kBodyHalfSize.y;
}

class BallInBodyTest : public MatchFixture {
 protected:
  void StartBeforeTheKick() {
    std::vector<replay::MatchSetting> settings;
    std::string error;
    ASSERT_TRUE(replay::ParseSettings(kBeforeTheKick, settings, error)) << error;
    replay::ApplySettings(settings, world, cameras);
  }
  TickCommands Player1(PlayerCommands held) {
    TickCommands commands;
    commands.players[0] = held;
    return commands;
  }
  // After a tick: the ball beside robot 1, not in it.
  void ExpectOutside(int t) {
    const Vec3 ball = *world.ball.GetCentrePoint();
    EXPECT_FALSE(InsideTheBody(world.robot1, ball)) << "tick " << t;
    EXPECT_FALSE(InsideTheBody(world.robot2, ball)) << "tick " << t;
  }
};

// Holding left after the kick kept the ball inside for 397 ticks; forward and left, right, nothing
// each let it out sooner or later.
TEST_F(BallInBodyTest, TheKickThatDroveTheBallInLeavesItOutsideWhateverFollows) {
  const PlayerCommands kick{.forward = true, .right = true, .kick = true};
  const PlayerCommands afterwards[] = {{.left = true}, {.forward = true, .left = true}, {.right = true}, {}};
  for (const PlayerCommands& held : afterwards) {
    SCOPED_TRACE(CommandBits(held));
    StartBeforeTheKick();
    Tick(Player1(kick));
    ExpectOutside(0);
    // The kick still met the ball: it lies against the body, and left it with the kick's speed.
    const Vec3 local = world.robot1.ToBodyFrame(*world.ball.GetCentrePoint());
    EXPECT_LT(std::fabs(local.y) - Robot::kBodyHalfSize.y, 1.5f);
    EXPECT_GT(Length(world.ball.GetVelocity()), 0.5f);
    for (int t = 1; t < 400 && !HasFailure(); ++t) {
      Tick(Player1(held));
      ExpectOutside(t);
    }
  }
}

}  // namespace
