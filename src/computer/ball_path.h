// The ball rolling on by itself, as the step moves it: its path a tick at a time.
#pragma once

#include "computer/sighting.h"
#include "computer/vec2.h"

namespace computer {

class BallPath {
 public:
  BallPath(Vec2 at, Vec2 velocity) : at_(at), velocity_(velocity) {}

  // One tick on: the move, a bounce off a long edge or a goal line beside the mouth, the friction.
  void Step();
  Vec2 At() const { return at_; }
  Vec2 Velocity() const { return velocity_; }

 private:
  Vec2 at_;
  Vec2 velocity_;
};

// Whether the robot sent the ball off the course it rolled on between two ticks' sightings of them.
bool HitBy(const RobotSighting& robot, Vec2 ball, Vec2 velocityBefore, Vec2 velocityAfter);

// Where a robot driving flat out first meets the ball, looking no further ahead than a second and a
// half; the ball's place then when it cannot.
Vec2 MeetingPoint(const RobotSighting& robot, Vec2 ball, Vec2 ballVelocity);

}  // namespace computer
