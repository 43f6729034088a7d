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
constexpr float kNearBall = 12.0f;        // ...when the robot plays it from this close
constexpr float kTouchingDistance = 7.5f; // robots whose centres are this close may touch

bool Touching(const RobotSighting& own, const RobotSighting& other) {
  return Distance(own.centre, other.centre) < kTouchingDistance;
}

}  // namespace

bool StuckWatch::Check(const RobotSighting& own, const RobotSighting& other, Vec2 ball) {
  if (BallGoesNowhere(own, ball)) StartFreeing(own, other);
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
  const bool walled = Dot(pitch::WallsTouched(own), own.heading) > 0.0f;
  if (slowTicks_ < kSlowTicks && !blocked && !walled) return false;
  StartFreeing(own, other);
  --freeing_;
  return true;
}

PlayerCommands StuckWatch::Free(const RobotSighting& own, Vec2 target) const {
  return forward_ ? SteerTowards(own, target) : BackTowards(own, own.centre * 2.0f - target);
}

void StuckWatch::Forget() {
  slowTicks_ = 0;
  freeing_ = 0;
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
  const Vec2 behind = own.centre - own.heading * pitch::kContactDistance;
  const bool wallBehind = Distance(pitch::KeepOnField(own, behind), behind) > 0.0f;
  forward_ = Touching(own, other) ? Dot(other.centre - own.centre, own.heading) < 0.0f : wallBehind;
}

}  // namespace computer
