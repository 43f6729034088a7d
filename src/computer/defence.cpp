// The threat is judged on the ball's path and on the other robot's run; the guard point lies on the
// line from the ball to the goal's middle, close enough to the ball to meet it.
#include "computer/defence.h"

#include <algorithm>
#include <cmath>

#include "computer/ball_path.h"
#include "computer/pitch.h"

namespace computer {
namespace {

constexpr int kPathTicks = 200;            // the ball's path, a miss's rebound too, is followed this far ahead
constexpr float kMouthMargin = 4.0f;       // a ball this far beside the mouth still counts
constexpr float kDangerLine = 8.0f;        // the path counts once it comes this near the goal's end
constexpr float kRunReach = 10.0f;         // the other robot is about to play a ball this close...
constexpr float kRunSpeed = 0.15f;         // ...when it drives at it at least this fast
constexpr float kRunAngle = 0.5f;          // radians between its course and the ball
constexpr float kGoalSideMargin = 1.0f;    // behind the ball by at least this along the field
constexpr float kGuardDistance = 8.0f;     // from the ball towards the goal
constexpr float kGuardClearance = 5.0f;    // a way that passes the ball closer than this goes round it
constexpr float kWayRoundSide = 8.0f;
constexpr float kOwnEnd = 16.0f;           // this far from its own end, the ball is near its goal
constexpr float kRoomBehind = 5.5f;        // a robot's centre fits between the ball and the end this far off
constexpr float kClearingLength = 20.0f;
constexpr float kFar = 200.0f;             // further than the field is long

Vec2 OwnGoal(float attack) { return {-attack * pitch::kGoalEnd, pitch::kCentreY}; }

}  // namespace

bool BallHeadsForGoal(const Sighting& seen, float attack) {
  BallPath path(seen.ball, seen.ballVelocity);
  for (int t = 0; t < kPathTicks; ++t) {
    path.Step();
    if (-path.At().x * attack > pitch::kGoalEnd - kDangerLine) {
      return std::abs(path.At().y - pitch::kCentreY) < rules::kMouthHalfWidth + kMouthMargin;
    }
  }
  return false;
}

namespace {

// The other robot runs at the ball from the far side of it, so that it drives the ball this way.
bool OtherRunsAtBall(const Sighting& seen, float attack) {
  const RobotSighting& other = seen.other;
  if (!other.alive || (other.centre.x - seen.ball.x) * attack <= 0.0f) return false;
  const Vec2 toBall = seen.ball - other.centre;
  if (Length(toBall) > kRunReach || Length(other.velocity) < kRunSpeed) return false;
  return std::abs(AngleBetween(other.velocity, toBall)) < kRunAngle;
}

}  // namespace

bool GoalThreatened(const Sighting& seen, float attack) {
  return BallHeadsForGoal(seen, attack) || OtherRunsAtBall(seen, attack);
}

bool NearOwnGoal(Vec2 ball, float attack) { return ball.x * -attack > pitch::kGoalEnd - kOwnEnd; }

bool GoalSide(const RobotSighting& own, Vec2 ball, float attack) {
  return (ball.x - own.centre.x) * attack > kGoalSideMargin;
}

Vec2 GuardPoint(const RobotSighting& own, Vec2 ball, float attack) {
  const Vec2 toGoal = OwnGoal(attack) - ball;
  const Vec2 way = Normalised(toGoal);
  const Vec2 guard = ball + way * std::min(kGuardDistance, Length(toGoal) * 0.5f);
  if (DistanceToSegment(ball, own.centre, guard) > kGuardClearance) return pitch::KeepOffWalls(own, guard);
  const float side = Cross(way, own.centre - ball) >= 0.0f ? 1.0f : -1.0f;
  return pitch::KeepOffWalls(own, ball + Perpendicular(way) * (kWayRoundSide * side) + way * kGuardClearance);
}

bool NoRoomBehind(const RobotSighting& own, Vec2 ball, float attack) {
  const Vec2 deepest = pitch::KeepOnField(own, ball - Vec2{attack * kFar, 0.0f});
  return (ball.x - deepest.x) * attack < kRoomBehind;
}

Vec2 ClearingAim(Vec2 ball, float attack) {
  const float side = ball.y > pitch::kCentreY ? 1.0f : -1.0f;
  return ball + Normalised(Vec2{attack, side}) * kClearingLength;
}

}  // namespace computer
