// The robot's own rules, as the game applies a player's keys and then steps the world.
#include "computer/foresight.h"

#include <cmath>

#include "base/angles.h"
#include "computer/ball_path.h"
#include "computer/pitch.h"

namespace computer {
namespace {

// A thrust lines the velocity up with the heading, forward or back as it was going.
void Thrust(RobotSighting& robot, float direction) {
  const float sign = Dot(robot.heading, robot.velocity) >= 0.0f ? 1.0f : -1.0f;
  const float speed = Length(robot.velocity) + sign * direction * rules::kThrustStep;
  robot.velocity = robot.heading * (sign * speed);
}

// The velocity keeps the heading from before the turn for a tick.
void Turn(RobotSighting& robot, float direction) {
  const float speed = Length(robot.velocity);
  if (speed <= rules::kRestSpeed) return;
  const float sign = Dot(robot.heading, robot.velocity) >= 0.0f ? 1.0f : -1.0f;
  const Vec2 before = robot.heading;
  robot.heading = Normalised(Rotated(robot.heading, sign * direction * rules::kTurnDegreesPerSpeed * speed *
                                                        kDegreesToRadians));
  robot.velocity = before * (sign * speed);
}

void Coast(RobotSighting& robot) {
  robot.centre = robot.centre + robot.velocity;
  robot.reference = robot.reference + robot.velocity;
  robot.velocity = robot.velocity * rules::kRobotFriction;
}

// A robot past a wall is put back on it and bounces off with a little of its speed.
void HoldOnField(RobotSighting& robot) {
  const Vec2 held = pitch::KeepOnField(robot, robot.centre);
  if (held == robot.centre) return;
  robot.velocity = robot.velocity * rules::kWallDamping;
  robot.reference = robot.reference + (held - robot.centre);
  robot.centre = held;
}

}  // namespace

void DriveStep(RobotSighting& robot, const PlayerCommands& keys) {
  if (keys.forward) {
    Thrust(robot, 1.0f);
  } else if (keys.backward) {
    Thrust(robot, -1.0f);
  }
  if (keys.left) {
    Turn(robot, 1.0f);
  } else if (keys.right) {
    Turn(robot, -1.0f);
  }
  Coast(robot);
  HoldOnField(robot);
}

Sighting Foresee(const Sighting& seen, std::span<const PlayerCommands> pressedSince) {
  Sighting ahead = seen;
  BallPath ball(seen.ball, seen.ballVelocity);
  for (const PlayerCommands& keys : pressedSince) {
    if (ahead.own.alive) DriveStep(ahead.own, keys);
    if (ahead.other.alive) {
      Coast(ahead.other);
      HoldOnField(ahead.other);
    }
    ball.Step();
    ahead.bombSpot = ahead.bombSpot + ahead.bomberVelocity;
  }
  ahead.ball = ball.At();
  ahead.ballVelocity = ball.Velocity();
  return ahead;
}

}  // namespace computer
