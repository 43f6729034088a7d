// One simulation step through the tick: robot contacts, ball hits, the goal lines, walls and friction.
#include <gtest/gtest.h>

#include <cmath>

#include "support/match_fixture.h"

namespace {

// Sets up one situation, runs a single tick and compares the result with hand-worked numbers.
// Within a step things move first, then contacts and walls change the velocities, and friction
// comes last: 0.98 for robots and 0.99 for the ball. Expected speeds are therefore written as the
// value after the contact times its friction. Sounds are counted from the fake player's events,
// which shows whether a contact was noticed once per step.
constexpr float kPi = 3.1415927f;

class WorldUpdateTest : public MatchFixture {
 protected:
  void SetUp() override { ClearTheField(); }

  Vec3 BallVelocity() { return world.ball.GetVelocity(); }
  float BallSpeed() { return Length(world.ball.GetVelocity()); }
  Vec3 BallCentre() { return *world.ball.GetCentrePoint(); }
  int Plays(const std::string& path) const {
    // Counts exact matches, so a stop, recorded with "stop:" before the path, is not taken for a
    // play.
    int count = 0;
    for (const std::string& e : player.events) count += e == path;
    return count;
  }
};

// One robot facing up, the other just above it facing down, clear of the walls: their front rows overlap.
void FaceEachOther(Robot& lower, Robot& upper, Vec3 lowerVelocity) {
  lower.body.SetPosition(0.0f, -20.0f, 0.0f);
  lower.body.SetAngle(0.0f);
  lower.SetVelocity(lowerVelocity);
  // The reference points are 7.7 apart, near enough for contact without a kick.
  upper.body.SetPosition(0.0f, -12.3f, 0.0f);
  upper.body.SetAngle(kPi);
  upper.SetVelocity(Vec3{0.0f, 0.0f, 0.0f});
}

TEST_F(WorldUpdateTest, ARammedRobotLeavesAtHalfTheRammersSpeedAndTheRammerStops) {
  FaceEachOther(world.robot1, world.robot2, Vec3{0.0f, 0.8f, 0.0f});
  Tick();
  // Half of 0.8 is 0.4, and friction leaves 0.392; the check on y below allows hardly any sideways
  // motion.
  EXPECT_NEAR(Speed(world.robot2), 0.4f * 0.98f, 1e-5f);
  EXPECT_GT(world.robot2.velocity.y, 0.39f) << "sent off along the line of contact, away from robot1";
  EXPECT_EQ(Speed(world.robot1), 0.0f);
  EXPECT_EQ(Plays("sound/bad.wav"), 1);
}

TEST_F(WorldUpdateTest, RobotsTouchingAtRestPlayTheCollisionOnEveryStep) {
  FaceEachOther(world.robot1, world.robot2, Vec3{0.0f, 0.0f, 0.0f});
  Ticks(3);
  EXPECT_EQ(Speed(world.robot1), 0.0f);
  EXPECT_EQ(Speed(world.robot2), 0.0f);
  EXPECT_EQ(Plays("sound/bad.wav"), 3);
  EXPECT_FALSE(world.robotsCollided) << "cleared after the sounds";
}

TEST_F(WorldUpdateTest, AKickingRobotThatTouchesTheOtherIsThrownBack) {
  FaceEachOther(world.robot1, world.robot2, Vec3{0.0f, 0.0f, 0.0f});
  // Starts 0.5 further away than FaceEachOther puts it, 8.2 from the other robot.
  world.robot1.body.SetPosition(0.0f, -20.5f, 0.0f);
  Tick({Key::LeftCtrl});
  // From -20.5 the robot is pushed 0.3 against the way it faces, to -20.8.
  EXPECT_NEAR(world.robot1.body.GetY(), -20.8f, 1e-5f);
}

// One contact of robot1 with the ball. Both speeds after the hit are given before friction; the
// test applies 0.99 to the ball and 0.98 to the robot.
struct HitCase {
  const char* name;
  Vec3 robotVelocity;
  bool kick;
  float ballY;
  Vec3 ballVelocity;
  float ballSpeedAfterHit;
  float robotSpeedAfterHit;
};

class BallHitTest : public WorldUpdateTest, public ::testing::WithParamInterface<HitCase> {};

// robot1 at the origin facing up; the ball sits on its front edge and is driven straight up.
TEST_P(BallHitTest, TheBallTakesTheRobotsSpeedAtLeast005BoostedByAKick) {
  const HitCase& c = GetParam();
  PlaceRobot(world.robot1, 0.0f, 0.0f, 0.0f, c.robotVelocity);
  PlaceBall(2.5f, c.ballY, c.ballVelocity.x, c.ballVelocity.y);
  Tick(c.kick ? std::initializer_list<Key>{Key::LeftCtrl} : std::initializer_list<Key>{});
  EXPECT_NEAR(BallSpeed(), c.ballSpeedAfterHit * 0.99f, 1e-5f);
  EXPECT_GT(BallVelocity().y, 0.0f);
  EXPECT_NEAR(BallVelocity().x, 0.0f, 1e-5f);
  EXPECT_NEAR(Speed(world.robot1), c.robotSpeedAfterHit * 0.98f, 1e-5f);
  EXPECT_EQ(Plays("sound/good.wav"), 1);
}

// The ball gets the robot's speed or 0.05, whichever is more, and a kick multiplies it by 1.4:
// 0.05 * 1.4 = 0.07 from rest, 1.0 * 1.4 = 1.4 at full thrust. The robot is left with half the
// ball's earlier speed, so 0.2 gives 0.1.
INSTANTIATE_TEST_SUITE_P(
    Hits, BallHitTest,
    ::testing::Values(HitCase{"AtRest", {0.0f, 0.0f, 0.0f}, false, 9.0f, {0.0f, 0.0f, 0.0f}, 0.05f, 0.0f},
                      HitCase{"KickFromRest", {0.0f, 0.0f, 0.0f}, true, 9.8f, {0.0f, 0.0f, 0.0f}, 0.07f, 0.0f},
                      HitCase{"FullThrustKick", {0.0f, 1.0f, 0.0f}, true, 9.8f, {0.0f, -0.2f, 0.0f}, 1.4f, 0.1f}),
    [](const ::testing::TestParamInfo<HitCase>& param) { return std::string(param.param.name); });

TEST_F(WorldUpdateTest, BothRobotsOnTheBallRobot2HasTheLastWord) {
  // robot1 below the ball facing up, robot2 above it facing down, the ball moving up at 0.3.
  PlaceRobot(world.robot1, 0.0f, -20.0f, 0.0f);
  // Robot1's hit is worked out first: it takes half of 0.3 and leaves the ball at the minimum of
  // 0.05. Robot2 then takes half of that, 0.025, and sends the ball down. Swapping the two would
  // swap these numbers and the ball's direction.
  PlaceRobot(world.robot2, 0.0f, -10.0f, kPi);
  PlaceBall(2.5f, -11.0f, 0.0f, 0.3f);
  Tick();
  EXPECT_NEAR(Speed(world.robot1), 0.15f * 0.98f, 1e-5f) << "the ball's speed before the step";
  EXPECT_NEAR(Speed(world.robot2), 0.025f * 0.98f, 1e-5f) << "the ball's speed after robot1's hit";
  EXPECT_LT(BallVelocity().y, 0.0f) << "away from robot2";
  EXPECT_NEAR(BallSpeed(), 0.05f * 0.99f, 1e-5f);
  EXPECT_EQ(Plays("sound/good.wav"), 1) << "one sound per step";
}

TEST_F(WorldUpdateTest, TheHiddenBallTakesNoHits) {
  PlaceRobot(world.robot1, 0.0f, 0.0f, 0.0f);
  // The same places as in the AtRest hit, so only the hiding can explain that nothing happens.
  PlaceBall(2.5f, 9.0f, 0.0f, 0.0f);
  world.ball.Hide();
  Tick();
  EXPECT_EQ(BallSpeed(), 0.0f);
  EXPECT_EQ(Plays("sound/good.wav"), 0);
}

// A ball near a goal line, moving along x only. The expected x is the place after the move and any
// correction, and expectedVx is the velocity before friction.
struct LineCase {
  const char* name;
  float x, y, vx;
  float expectedX, expectedVx;
};

class GoalLineTest : public WorldUpdateTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(GoalLineTest, GoalLinesTurnTheBallBackOutsideTheMouths) {
  const LineCase& c = GetParam();
  PlaceBall(c.x, c.y, c.vx, 0.0f);
  Tick();
  EXPECT_NEAR(BallCentre().x, c.expectedX, 1e-5f);
  EXPECT_NEAR(BallVelocity().x, c.expectedVx * 0.99f, 1e-6f);
  // Passing through a mouth does not score yet; the ball has to go on towards the field's edge.
  EXPECT_EQ(world.score[0] + world.score[1], 0);
}

// The mouth lies between the posts at y -13.2 and -3.2, and the bouncing cases on the left miss it
// by 0.6. There the ball would reach -38.9, is put back to -38.5 and turned round. The last case
// starts well behind the line and is not pulled back to it.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoalLineTest,
    ::testing::Values(LineCase{"LeftMouthPasses", -38.4f, -8.2f, -0.5f, -38.9f, -0.5f},
                      LineCase{"LeftBelowMouthBounces", -38.4f, -13.8f, -0.5f, -38.5f, 0.5f},
                      LineCase{"LeftAboveMouthBounces", -38.4f, -2.6f, -0.5f, -38.5f, 0.5f},
                      LineCase{"RightMouthPasses", 38.4f, -8.2f, 0.5f, 38.9f, 0.5f},
                      LineCase{"RightOutsideBounces", 38.4f, 0.0f, 0.5f, 38.5f, -0.5f},
                      LineCase{"DeepInTheGoalAreaGoesOn", -41.0f, -20.0f, -0.5f, -41.5f, -0.5f}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

TEST_F(WorldUpdateTest, TheLongEdgesBounceTheBallWithoutLoss) {
  PlaceBall(0.0f, 12.5f, 0.0f, 0.6f);
  Tick();
  // 12.5 + 0.6 = 13.1 is too far, so the centre is put one radius inside the edge, 13.8 - 1 =
  // 12.8. The speed is only reversed; the 0.99 is ordinary friction.
  EXPECT_NEAR(BallCentre().y, 12.8f, 1e-5f);
  EXPECT_NEAR(BallVelocity().y, -0.6f * 0.99f, 1e-6f);
  PlaceBall(0.0f, -28.9f, 0.0f, -0.6f);
  Tick();
  EXPECT_NEAR(BallCentre().y, -29.2f, 1e-5f);
  EXPECT_NEAR(BallVelocity().y, 0.6f * 0.99f, 1e-6f);
}

TEST_F(WorldUpdateTest, WallsHoldTheReferencePointAndDampTheVelocityOnce) {
  // Moves to x 40 and y 9, then friction leaves (0.5, 0.49): both walls, one damping.
  PlaceRobot(world.robot1, 40.0f - 0.5f / 0.98f, 9.0f - 0.5f, 0.0f, Vec3{0.5f / 0.98f, 0.5f, 0.0f});
  Tick();
  EXPECT_EQ(world.robot1.body.GetX(), 37.0f);
  EXPECT_EQ(world.robot1.body.GetY(), 8.0f);
  // The damping turns both components round and keeps 0.3 of them: 0.5 gives -0.15 and 0.49 gives
  // -0.147. Damping once per wall would leave 0.045 in x instead.
  EXPECT_NEAR(world.robot1.velocity.x, -0.15f, 1e-6f);
  EXPECT_NEAR(world.robot1.velocity.y, 0.49f * -0.3f, 1e-6f);
}

}  // namespace
