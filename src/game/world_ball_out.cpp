// The ball is never left inside a robot's body: a step that carries its centre in is undone.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/world.h"

namespace {

// One side of the body's rectangle, in the body's frame: the axis it crosses (0 x, 1 y) and its sign.
struct BodySide {
  int axis = 0;
  float sign = 1.0f;
};

float& Along(Vec3& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vec3& v, int axis) { return axis == 0 ? v.x : v.y; }

bool Inside(const Vec3& local) {
  return std::fabs(local.x) < Robot::kBodyHalfSize.x && std::fabs(local.y) < Robot::kBodyHalfSize.y;
}

// How far along the way from inside back to before the ball crosses side; above 1 when it never does.
float Crossing(const BodySide& side, const Vec3& inside, const Vec3& before) {
  const float from = Along(inside, side.axis);
  const float to = Along(before, side.axis);
  const float edge = side.sign * Along(Robot::kBodyHalfSize, side.axis);
  if (side.sign * to <= side.sign * edge) return 2.0f;
  return (edge - from) / (to - from);
}

// The sides to leave through, best first: the one the ball came in by, when it came from outside,
// then the others from the nearest.
void OrderSides(const Vec3& inside, const Vec3& before, BodySide (&sides)[4]) {
  const Vec3& half = Robot::kBodyHalfSize;
  const bool cameFromOutside = !Inside(before);
  auto key = [&](const BodySide& side) {
    const float depth = Along(half, side.axis) - side.sign * Along(inside, side.axis);
    return cameFromOutside ? std::pair(Crossing(side, inside, before), depth) : std::pair(0.0f, depth);
  };
  std::stable_sort(std::begin(sides), std::end(sides),
                   [&](const BodySide& a, const BodySide& b) { return key(a) < key(b); });
}

// The ball's centre moved out across side, along the way back to before where it came in there,
// and on by the radius so that it lies beside the body.
Vec3 OutThrough(const BodySide& side, const Vec3& inside, const Vec3& before, float r) {
  const float crossing = Crossing(side, inside, before);
  const float t = crossing <= 1.0f ? crossing : 0.0f;
  const int across = 1 - side.axis;
  Vec3 out = inside;
  Along(out, across) += t * (Along(before, across) - Along(inside, across));
  Along(out, side.axis) = side.sign * (Along(Robot::kBodyHalfSize, side.axis) + r);
  return out;
}

bool OnField(const Vec3& c, float r, const FieldBounds& field) {
  return c.x - r >= field.xmin && c.x + r <= field.xmax && c.y - r >= field.ymin && c.y + r <= field.ymax;
}

}  // namespace

void World::NoteBallBeforeStep() {
  const Vec3 c = *ball.GetCentrePoint();
  ballInBodyBefore_[0] = robot1.ToBodyFrame(c);
  ballInBodyBefore_[1] = robot2.ToBodyFrame(c);
}

void World::KeepBallOutOfBodies() {
  if (!ball.IsVisible()) return;
  PushBallOutOf(robot1, ballInBodyBefore_[0]);
  PushBallOutOf(robot2, ballInBodyBefore_[1]);
}

// A side that would put the ball off the field (the robot against a wall) gives way to the next.
// The part of the ball's velocity that points into the body turns back, as at a wall.
void World::PushBallOutOf(const Robot& robot, const Vec3& before) {
  const Vec3 inside = robot.ToBodyFrame(*ball.GetCentrePoint());
  if (!Inside(inside)) return;
  BodySide sides[4] = {{0, 1.0f}, {0, -1.0f}, {1, 1.0f}, {1, -1.0f}};
  OrderSides(inside, before, sides);
  const float r = ball.GetRadius();
  const FieldBounds bounds = ReadFieldBounds(field);
  for (const BodySide& side : sides) {
    const Vec3 out = robot.FromBodyFrame(OutThrough(side, inside, before, r));
    if (!OnField(out, r, bounds)) continue;
    Vec3 v = robot.ToBodyAxes(ball.GetVelocity());
    if (side.sign * Along(v, side.axis) < 0.0f) Along(v, side.axis) = -Along(v, side.axis);
    ball.SetCircle(out, r);
    ball.SetVelocity(robot.FromBodyAxes(v));
    return;
  }
}
