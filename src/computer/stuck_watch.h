// Telling when the robot gets nowhere (against a wall, the other robot, or with the ball in a corner)
// and driving it out of there.
#pragma once

#include "computer/sighting.h"
#include "computer/vec2.h"
#include "game/commands.h"

namespace computer {

class StuckWatch {
 public:
  // Once a tick while the robot chases the ball: true while it should drive itself free.
  bool Check(const RobotSighting& own, const RobotSighting& other, Vec2 ball);
  // Off the way it came, turning so that it comes to face the target; off a wall, straight out.
  PlayerCommands Free(const RobotSighting& own, Vec2 target) const;
  // The robot does something else for now: what it did so far counts for nothing.
  void Forget();

 private:
  bool BallGoesNowhere(const RobotSighting& own, Vec2 ball);
  void StartFreeing(const RobotSighting& own, const RobotSighting& other);
  void StartBackingOffWall(Vec2 walls);

  int checks_ = 0;
  int slowTicks_ = 0;   // ticks in a row it has driven without getting up to speed
  int freeing_ = 0;     // ticks left of driving off the way it came
  bool forward_ = false;
  bool recoil_ = false;  // kicking to be pushed back off the other robot
  Vec2 offWall_;        // while backing off a wall: the way out from it; zero otherwise
  Vec2 lastBall_;       // where the ball was at the last look at its progress
};

}  // namespace computer
