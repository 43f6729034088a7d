// The simulation step: animation, contacts between robots and with the ball, sounds, moves, friction, walls.
#include <algorithm>

#include "game/world.h"
#include "base/matrix_math.h"
#include "rules/match_rules.h"

namespace {

Vec3 Normalised(const Vec3& v) {
  Vec3 out = Normalized(v);
  return out;
}

}  // namespace

void World::Update() {
  NoteBallBeforeStep();
  BuildStepSpheres();
  StartBackgroundLoop();
  RollBomber();
  CollideRobots();
  HitBall(robot1, robot1Spheres_);
  HitBall(robot2, robot2Spheres_);
  PlayContactSounds();
  robot1.Move();
  robot2.Move();
  DropBomb();
  AnimateBanner();
  FlyBomber();
  StepBall();
  ApplyFriction();
  KeepOnField(robot1);
  KeepOnField(robot2);
  KeepBallOutOfBodies();
  CheckWin();
}

// Every contact of the step is tested against the positions at its start.
void World::BuildStepSpheres() {
  robot1Spheres_.Clear();
  robot2Spheres_.Clear();
  ballSpheres_.Clear();
  robot1.Animate();
  robot1.GetWorldSpheres(robot1Spheres_);
  robot2.Animate();
  robot2.GetWorldSpheres(robot2Spheres_);
  ball.GetSpheres(ballSpheres_);
}

// The track starts with the first step.
void World::StartBackgroundLoop() { Emit(MatchEventKind::StepStarted); }

// Each robot leaves along the line of contact with half the other's speed.
void World::CollideRobots() {
  Vec3 delta;
  float distance = 0.0f;
  if (!robot1Spheres_.FindContact(robot2Spheres_, delta, distance)) return;
  const Vec3 towardsRobot2 = Normalised(delta) * Length(robot1.velocity);
  robot2Spheres_.FindContact(robot1Spheres_, delta, distance);
  const Vec3 towardsRobot1 = Normalised(delta) * Length(robot2.velocity);
  if (robot1.kickTimer > rules::kKickOutUntil) robot1.Recoil();
  if (robot2.kickTimer > rules::kKickOutUntil) robot2.Recoil();
  robot1.SetVelocity(towardsRobot1 * rules::kContactShare);
  robot2.SetVelocity(towardsRobot2 * rules::kContactShare);
  robotsCollided = true;
}

// The ball flies straight away from the touching sphere; the robot bounces back with half its speed.
void World::HitBall(Robot& robot, const SphereSet& robotSpheres) {
  Vec3 delta;
  float distance = 0.0f;
  if (!ballSpheres_.FindContact(robotSpheres, delta, distance) || !ball.IsVisible()) return;
  const Vec3 fromBall = Normalised(delta);
  float hitSpeed = Length(robot.velocity);
  if (hitSpeed < rules::kMinimumHitSpeed) hitSpeed = rules::kMinimumHitSpeed;
  if (robot.kickTimer > rules::kKickOutUntil) hitSpeed = hitSpeed * rules::kKickBoost;
  robotSpheres.FindContact(ballSpheres_, delta, distance);
  const Vec3 towardsBall = Normalised(delta);
  const float ballSpeed = Length(ball.GetVelocity());
  robot.SetVelocity(-towardsBall * ballSpeed * rules::kContactShare);
  ball.SetVelocity(-fromBall * hitSpeed);
  ballHit = true;
}

// At most one of each sound per step, however many contacts there were.
void World::PlayContactSounds() {
  if (ballHit) Emit(MatchEventKind::BallHit);
  if (robotsCollided) Emit(MatchEventKind::RobotsCollided);
  ballHit = false;
  robotsCollided = false;
}

void World::ApplyFriction() {
  robot1.ApplyFriction();
  robot2.ApplyFriction();
  ball.SetVelocity(ball.GetVelocity() * rules::kBallFriction);
}

// The limits hold the robot's reference point. Every wall damps the velocity saved after friction,
// so in a corner the damping still applies only once.
void World::KeepOnField(Robot& robot) {
  const float x = robot.body.GetX();
  const float y = robot.body.GetY();
  if (x >= rules::kWallLeft && x <= rules::kWallRight && y >= rules::kWallBottom && y <= rules::kWallTop) return;
  robot.SetVelocity(robot.velocity * rules::kWallDamping);
  robot.body.SetX(std::clamp(x, rules::kWallLeft, rules::kWallRight));
  robot.body.SetY(std::clamp(y, rules::kWallBottom, rules::kWallTop));
}
