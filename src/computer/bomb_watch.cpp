// The danger zone: the ground under the bomber from just behind it to where it will be in the next
// two seconds, widened by half a splat and a robot's reach. A robot gathers and sheds speed slowly,
// so it counts as in danger where it will coast to as well as where it stands.
#include "computer/bomb_watch.h"

#include <algorithm>
#include <cmath>

#include "computer/pitch.h"

namespace computer {
namespace {

constexpr int kPathTicks = 70;
constexpr int kLookStep = 2;
constexpr float kBehindTicks = 4.0f;
constexpr float kDangerWidth = 8.0f;
constexpr float kEscapeDistance = 12.0f;
constexpr float kRouteStep = 2.0f;        // the way to the target is looked at every this far...
constexpr float kRouteLength = 24.0f;     // ...up to this far
constexpr float kOnThePath = 2.0f;        // this close to the path the robot stands on it

bool NearPath(Vec2 at, Vec2 start, Vec2 end) { return DistanceToSegment(at, start, end) < kDangerWidth; }

// Whether the robot, rolling on without a command, meets the bomber's ground point on the way.
bool CoastsUnder(const Sighting& seen, const RobotSighting& own) {
  Vec2 at = own.centre;
  Vec2 velocity = own.velocity;
  for (int t = 0; t < kPathTicks; t += kLookStep) {
    if (Distance(at, seen.bombSpot + seen.bomberVelocity * static_cast<float>(t)) < kDangerWidth) return true;
    for (int step = 0; step < kLookStep; ++step) {
      at = at + velocity;
      velocity = velocity * rules::kRobotFriction;
    }
  }
  return false;
}

// Whether driving straight to the target crosses the path.
bool CrossesPath(Vec2 from, Vec2 target, Vec2 start, Vec2 end) {
  const Vec2 way = Normalised(target - from);
  const float length = std::min(Distance(from, target), kRouteLength);
  for (float along = 0.0f; along <= length; along += kRouteStep) {
    if (NearPath(from + way * along, start, end)) return true;
  }
  return false;
}

}  // namespace

bool UnderBomber(const Sighting& seen, const RobotSighting& own, Vec2 target, Vec2& escape) {
  if (!seen.bomberFlying) return false;
  const Vec2 start = seen.bombSpot - seen.bomberVelocity * kBehindTicks;
  const Vec2 end = seen.bombSpot + seen.bomberVelocity * static_cast<float>(kPathTicks);
  if (!NearPath(own.centre, start, end) && !CoastsUnder(seen, own) && !CrossesPath(own.centre, target, start, end)) {
    return false;
  }
  const Vec2 course = Normalised(seen.bomberVelocity);
  const float lateral = Cross(course, own.centre - seen.bombSpot);
  const float sideOf = std::abs(lateral) > kOnThePath ? lateral : Cross(course, target - seen.bombSpot);
  const float side = sideOf >= 0.0f ? 1.0f : -1.0f;
  escape = pitch::KeepOnField(own, own.centre + Perpendicular(course) * (kEscapeDistance * side));
  // Against a wall the way out lies on the other side of the path.
  if (NearPath(escape, start, end)) {
    escape = pitch::KeepOnField(own, own.centre - Perpendicular(course) * (kEscapeDistance * side));
  }
  return true;
}

}  // namespace computer
