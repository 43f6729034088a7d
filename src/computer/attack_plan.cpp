// The shot: a cone behind the ball to drive through it from, a point further back to line up at,
// and a way round the ball that keeps clear of it.
#include "computer/attack_plan.h"

#include <cmath>
#include <initializer_list>

#include "computer/pitch.h"

namespace computer {
namespace {

constexpr float kLineUpDistance = 8.0f;     // behind the ball, where the run-up starts
constexpr float kConeStart = 2.5f;          // the cone begins this far behind the contact...
constexpr float kConeHalfWidth = 1.2f;      // ...this wide either side of the line
constexpr float kConeWidening = 0.3f;       // and widens by this for every unit further back
constexpr float kFollowThrough = 3.0f;      // drive at a point this far beyond the ball
constexpr float kClearance = 5.5f;          // half a robot and the ball, with room to spare
constexpr float kWayRoundSide = 7.5f;       // how far beside the ball the way round passes
constexpr float kKickReach = pitch::kContactDistance + 2.5f;
constexpr float kKickAngle = 0.3f;          // radians off the line that still count as lined up
constexpr float kBlockingDistance = 12.0f;  // a robot this far down the line from the ball...
constexpr float kBlockingWidth = 4.0f;      // ...and this close to it stands in the way
constexpr float kSideStepAngle = 1.0f;      // radians off the line to the goal, to get past it
constexpr float kSideStepLength = 20.0f;
constexpr float kTrafficDistance = 10.0f;   // the other robot is in the way only this close...
constexpr float kPassingWidth = 6.5f;       // ...and this near the way; pass it this far off
constexpr float kLineUpSlack = 1.5f;        // a line-up point this close to the reachable field will do
constexpr float kLineTurnStep = 0.15f;      // radians
constexpr float kMostLineTurn = 1.6f;

}  // namespace

Vec2 PastOther(const RobotSighting& own, const RobotSighting& other, Vec2 target) {
  const float distance = Distance(own.centre, other.centre);
  if (distance > kTrafficDistance || Distance(own.centre, target) < distance) return target;
  if (DistanceToSegment(other.centre, own.centre, target) > kPassingWidth) return target;
  const Vec2 way = Normalised(target - own.centre);
  const float side = Cross(way, other.centre - own.centre) > 0.0f ? -1.0f : 1.0f;
  return pitch::KeepOffWalls(own, other.centre + Perpendicular(way) * (kPassingWidth * side));
}

Vec2 AimPast(Vec2 ball, Vec2 goal, const RobotSighting& other) {
  const Vec2 line = Normalised(goal - ball);
  const Vec2 toOther = other.centre - ball;
  const float along = Dot(toOther, line);
  const float lateral = Cross(line, toOther);
  if (along <= 0.0f || along > kBlockingDistance || std::abs(lateral) > kBlockingWidth) return goal;
  // Past the side the other robot leaves open, unless the field's edge is too close there.
  float side = lateral > 0.0f ? -1.0f : 1.0f;
  const Vec2 past = ball + Rotated(line, kSideStepAngle * side) * kSideStepLength;
  if (past.y > pitch::kBallTop || past.y < pitch::kBallBottom) side = -side;
  return ball + Rotated(line, kSideStepAngle * side) * kSideStepLength;
}

// The line to drive the ball along, as near to the one towards aim as the walls allow: near a wall
// the robot cannot get behind the ball on every line, and one it cannot reach is no use.
Vec2 ReachableLine(const RobotSighting& own, Vec2 ball, Vec2 aim) {
  const Vec2 line = Normalised(aim - ball);
  const auto reachable = [&](Vec2 candidate) {
    const Vec2 lineUp = ball - candidate * kLineUpDistance;
    return Distance(pitch::KeepOffWalls(own, lineUp), lineUp) < kLineUpSlack;
  };
  for (float turn = 0.0f; turn <= kMostLineTurn; turn += kLineTurnStep) {
    for (float side : {1.0f, -1.0f}) {
      const Vec2 candidate = Rotated(line, turn * side);
      if (reachable(candidate)) return candidate;
    }
  }
  return line;
}

Move PlanAttack(const RobotSighting& own, Vec2 ball, Vec2 ballNow, Vec2 aim, float slant) {
  const Vec2 line = ReachableLine(own, ball, aim);
  const Vec2 fromBall = own.centre - ball;
  const float along = Dot(fromBall, line);   // negative: behind the ball
  const float lateral = Cross(line, fromBall);
  Move move;
  const float behind = -along - pitch::kContactDistance;
  if (behind > -kConeStart && std::abs(lateral) < kConeHalfWidth + std::max(behind, 0.0f) * kConeWidening &&
      along < 0.0f) {
    move.target = ball + Rotated(line, slant) * kFollowThrough;
    move.shooting = true;
    move.kick = Distance(own.centre, ballNow) < kKickReach && std::abs(AngleBetween(own.heading, line)) < kKickAngle;
    return move;
  }
  const Vec2 lineUp = ball - line * kLineUpDistance;
  move.target = lineUp;
  if (along > 0.0f || DistanceToSegment(ball, own.centre, lineUp) < kClearance) {
    const float side = lateral >= 0.0f ? 1.0f : -1.0f;
    move.target = ball + Perpendicular(line) * (kWayRoundSide * side) - line * pitch::kContactDistance;
  }
  move.target = pitch::KeepOffWalls(own, move.target);
  return move;
}

}  // namespace computer
