// The shared positions, set up by hand where the match itself would take long to get there.
#include "scenarios.h"

#include "game/random_generator.h"
#include "base/angles.h"
#include "game/world.h"
#include "rules/match_rules.h"

namespace scenarios {
namespace {

// Puts a World into fixed match positions by writing its robots, ball, bomber and score directly,
// with no tick run in between. KickOff is the base that ShotOnTheGoalLine and BomberRun call first
// and then partly overwrite, so it has to stay ahead of their own changes. ShotIntoTheRightGoal
// moves the ball alone and leaves the rest as the caller had it.
void Place(Robot& robot, float x, float y, float angle, Vec3 velocity) {
  robot.body.SetPosition(x, y, 0.0f);
  robot.body.SetAngle(angle);
  robot.SetVelocity(velocity);
  robot.SetTrashed(false);
}

void PlaceBall(World& world, float x, float y, Vec3 velocity) {
  world.ball.Show();
  world.ball.SetCircle(Vec3{x, y, 0.0f}, world.ball.GetRadius());
  world.ball.SetVelocity(velocity);
}

// The course TrySpawnBomber takes for the random numbers a = 30 and b = 20: in over the top edge.
void LaunchFromTheTop(World& world) {
  world.bomber.active = false;
  const int scoreBefore = world.score[0];
  world.score[0] = rules::kBomberScore;
  // The fixed values hold until the function returns, so the spawn has to happen within this
  // scope.
  ScopedRandomValues course(world.random, {30.0f, 20.0f});
  world.TrySpawnBomber();
  // BusyPosition gets its own score back here, while BomberRun keeps kBomberScore because it set
  // that before the call.
  world.score[0] = scoreBefore;
}

}  // namespace

void KickOff(World& world) {
  Place(world.robot1, rules::kRobot1Spot.x, rules::kRobot1Spot.y, -kHalfPi, Vec3{});
  Place(world.robot2, rules::kRobot2Spot.x, rules::kRobot2Spot.y, kHalfPi, Vec3{});
  PlaceBall(world, rules::kBallSpot.x, rules::kBallSpot.y, Vec3{});
  world.bomber.active = false;
}

void BusyPosition(World& world) {
  Place(world.robot1, 0.0f, -20.0f, 0.0f, Vec3{0.1f, 0.3f, 0.0f});
  Place(world.robot2, 4.5f, -20.0f, 0.0f, Vec3{-0.2f, 0.1f, 0.0f});
  PlaceBall(world, 2.5f, -11.0f, Vec3{0.0f, -0.2f, 0.0f});
  LaunchFromTheTop(world);
  // Counting starts at the splats already there: with 20 present only 30 are added, and with 50 or
  // more none.
  for (int i = static_cast<int>(world.splats.nodes.size()); i < kBusySplats; ++i) {
    // Ten splats to a row: i = 23 is column 3 of row 2, so x = -16 and y = 0.
    const float x = -40.0f + 8.0f * static_cast<float>(i % 10);
    const float y = 8.0f - 4.0f * static_cast<float>(i / 10);
    world.splats.AddNode(MakeSplat(Vec3{x, y, 0.0f}).release());
  }
}

void ShotOnTheGoalLine(World& world) {
  KickOff(world);
  Place(world.robot1, 20.0f, -25.0f, kPi, Vec3{});
  PlaceBall(world, 38.4f, -13.8f, Vec3{0.5f, 0.0f, 0.0f});
}

void ShotIntoTheRightGoal(World& world) { PlaceBall(world, 42.5f, -8.2f, Vec3{1.0f, 0.0f, 0.0f}); }

void BomberRun(World& world) {
  KickOff(world);
  world.score[0] = rules::kBomberScore;
  LaunchFromTheTop(world);
}

}  // namespace scenarios
