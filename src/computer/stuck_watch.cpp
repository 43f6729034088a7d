// Robots that touch stop each other dead, and a ball pushed into a corner stays there: neither
// comes right by pushing on, so the robot drives off the other way for a while.
#include "computer/stuck_watch.h"

#include "computer/pitch.h"
#include "computer/steering.h"

namespace computer {
namespace {

constexpr int kSlowTicks = 25;            // this long driving...
constexpr float kSlowSpeed = 0.08f;       // ...without getting faster than this counts as stuck
constexpr int kFreeingTicks = 20;         // then it drives off the other way for this long
constexpr int kProgressTicks = 100;       // the ball should get this far in this long...
constexpr float kProgressDistance = 3.0f;
constexpr float kNearBall = 7.0f;         // ...when the robot plays it, its front at the ball
constexpr float kTouchingDistance = 7.5f; // robots whose centres are this close may touch
constexpr int kOffWallTicks = 40;         // backing off a wall lasts at most this long...
constexpr float kOffWallGap = 3.5f;       // ...and ends this far from it: room to turn away, whatever the speed

bool Touching(const RobotSighting& own, const RobotSighting& other) {
  return Distance(own.centre, other.centre) < kTouchingDistance;
}

}  // namespace

bool StuckWatch::Check(const RobotSighting& own, const RobotSighting& other, Vec2 ball) {
  if (BallGoesNowhere(own, ball)) StartFreeing(own, other);
  if (offWall_ != Vec2{} && pitch::WallGap(own, offWall_) >= kOffWallGap) freeing_ = 0;
  if (freeing_ > 0) {
    --freeing_;
    return true;
  }
  const bool slow = Length(own.velocity) < kSlowSpeed;
  slowTicks_ = slow ? slowTicks_ + 1 : 0;
  // One in front is driven away from at once: pushing on would only hold both robots still.
  const bool blocked = slow && Touching(own, other) && Dot(other.centre - own.centre, own.heading) > 0.0f;
  // A wall takes all the speed of a robot that leans into it, however little, and it cannot turn
  // without speed: it backs off first.
  const Vec2 walls = pitch::WallsTouched(own);
  if (Dot(walls, own.heading) > 0.0f && !blocked) {
    StartBackingOffWall(walls);
    --freeing_;
    return true;
  }
  if (slowTicks_ < kSlowTicks && !blocked) return false;
  StartFreeing(own, other);
  --freeing_;
  return true;
}

// Off a wall it backs out at a slant, its back swinging away from the wall: turning its front away
// would swing its back, which it drives along, into the wall. Robots that touch take each other's
// speed away every tick, so one that touches another in front of it kicks: the kick's recoil is
// the one thing that moves it back.
PlayerCommands StuckWatch::Free(const RobotSighting& own, Vec2 target) const {
  if (offWall_ != Vec2{}) return BackTowards(own, own.centre - (own.heading + offWall_) * kOffWallGap);
  if (forward_) return SteerTowards(own, target);
  PlayerCommands commands = BackTowards(own, own.centre * 2.0f - target);
  commands.kick = recoil_;
  return commands;
}

void StuckWatch::Forget() {
  slowTicks_ = 0;
  freeing_ = 0;
}

void StuckWatch::StartBackingOffWall(Vec2 walls) {
  slowTicks_ = 0;
  recoil_ = false;
  freeing_ = kOffWallTicks;
  offWall_ = Normalised(walls);
}

bool StuckWatch::BallGoesNowhere(const RobotSighting& own, Vec2 ball) {
  if (checks_++ % kProgressTicks != 0) return false;
  const bool stuck = Distance(ball, lastBall_) < kProgressDistance && Distance(ball, own.centre) < kNearBall;
  lastBall_ = ball;
  return stuck;
}

// Away from the other robot when they touch, else back the way it came unless a wall is there.
void StuckWatch::StartFreeing(const RobotSighting& own, const RobotSighting& other) {
  slowTicks_ = 0;
  freeing_ = kFreeingTicks;
  offWall_ = {};
  const Vec2 behind = own.centre - own.heading * pitch::kContactDistance;
  const bool wallBehind = Distance(pitch::KeepOnField(own, behind), behind) > 0.0f;
  const bool touching = Touching(own, other);
  forward_ = touching ? Dot(other.centre - own.centre, own.heading) < 0.0f : wallBehind;
  recoil_ = touching && !forward_;
}

}  // namespace computer
