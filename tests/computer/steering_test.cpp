// Steering with the five commands: which keys a robot gets for a target, moving forward or back.
#include <gtest/gtest.h>

#include "computer/steering.h"

namespace {

using computer::RobotSighting;
using computer::Vec2;

// At the origin, facing +y, moving at 0.5 forward (or backward).
RobotSighting Robot(float speed) {
  RobotSighting robot;
  robot.centre = {0.0f, 0.0f};
  robot.reference = {-2.5f, -4.0f};
  robot.heading = {0.0f, 1.0f};
  robot.velocity = {0.0f, speed};
  return robot;
}

struct Keys {
  bool forward, backward, left, right;
};

void ExpectKeys(const PlayerCommands& got, Keys want, const char* what) {
  EXPECT_EQ(got.forward, want.forward) << what;
  EXPECT_EQ(got.backward, want.backward) << what;
  EXPECT_EQ(got.left, want.left) << what;
  EXPECT_EQ(got.right, want.right) << what;
  EXPECT_FALSE(got.kick) << what;
}

TEST(SteeringTest, ForwardTurnsTowardsTheTargetAndBackwardTurnsTheOtherKey) {
  struct Case {
    const char* what;
    float speed;
    Vec2 target;
    Keys keys;
  };
  const Case cases[] = {
      {"straight ahead", 0.5f, {0.0f, 20.0f}, {true, false, false, false}},
      {"ahead on the left", 0.5f, {-10.0f, 10.0f}, {true, false, true, false}},
      {"ahead on the right", 0.5f, {10.0f, 10.0f}, {true, false, false, true}},
      // Moving backward, the left key turns the robot clockwise: the right key turns it left.
      {"on the left, rolling back", -0.5f, {-10.0f, 10.0f}, {true, false, false, true}},
      // Inside the circle a left turn would run on: driven past first.
      {"inside the turning circle", 0.5f, {-2.5f, 0.5f}, {true, false, false, false}},
  };
  for (const Case& c : cases) ExpectKeys(computer::SteerTowards(Robot(c.speed), c.target), c.keys, c.what);
}

TEST(SteeringTest, BackingUpTurnsTheBackTowardsTheTarget) {
  // Rolling back, a target behind on the left wants the robot turned clockwise: the left key.
  ExpectKeys(computer::BackTowards(Robot(-0.5f), {-10.0f, -10.0f}), {false, true, true, false}, "behind, left");
  ExpectKeys(computer::BackTowards(Robot(-0.5f), {10.0f, -10.0f}), {false, true, false, true}, "behind, right");
  ExpectKeys(computer::BackTowards(Robot(-0.5f), {0.0f, -20.0f}), {false, true, false, false}, "straight behind");
}

}  // namespace
