// Steering: bang-bang turns with a dead band of half the shortest press's turn, so the robot does not
// weave.
#include "computer/steering.h"

#include <algorithm>

#include "computer/key_hold.h"
#include "computer/pitch.h"

namespace computer {
namespace {

constexpr float kSmallestDeadBand = 0.02f;  // radians

// Half of the turn the shortest press makes at this speed: closer than that to the line, a turn
// overshoots.
float DeadBand(const RobotSighting& robot) {
  const float turn = rules::kTurnDegreesPerSpeed * Length(robot.velocity) * kDegreesToRadians;
  return std::max(turn * 0.5f * static_cast<float>(kShortestKeyTicks), kSmallestDeadBand);
}

// Drives along direction (the heading or its reverse), turning it towards the target.
PlayerCommands Steer(const RobotSighting& robot, Vec2 target, bool reverse) {
  PlayerCommands commands;
  commands.forward = !reverse;
  commands.backward = reverse;
  const Vec2 direction = reverse ? -robot.heading : robot.heading;
  const float error = AngleBetween(direction, target - robot.centre);
  if (std::abs(error) < DeadBand(robot)) return commands;
  const float side = error > 0.0f ? 1.0f : -1.0f;
  const Vec2 turnCentre = robot.centre + Perpendicular(direction) * (pitch::kTurnRadius * side);
  if (Distance(target, turnCentre) < pitch::kTurnRadius) return commands;
  const bool backward = Dot(robot.heading, robot.velocity) < 0.0f;
  const bool counterClockwise = side > 0.0f;
  commands.left = counterClockwise != backward;
  commands.right = !commands.left;
  return commands;
}

}  // namespace

PlayerCommands SteerTowards(const RobotSighting& robot, Vec2 target) { return Steer(robot, target, false); }

PlayerCommands BackTowards(const RobotSighting& robot, Vec2 target) { return Steer(robot, target, true); }

}  // namespace computer
