// The ball's step: its move, the goal test, the goal lines outside the mouths, and the long edges.
#include "game/world.h"

namespace {

constexpr float kGoalLineInset = 4.5f;
constexpr float kGoalLineDepth = 1.4f;
constexpr float kMouthHalfWidth = 4.5f;
constexpr Vec3 kBallSpot{0.0f, -7.5f, 0.0f};

}  // namespace

void World::ScoreGoal(int scorer) {
  ball.Hide();
  ball.MoveTo(kBallSpot);
  ball.SetVelocity(Vec3{0.0f, 0.0f, 0.0f});
  score[scorer] += 1;
  goalScorer = scorer;
}

// A ball in the mouth passes a goal line; elsewhere a line turns it back if it has just crossed it.
bool World::CrossGoalLines(const FieldBounds& bounds, float left, float right, float bottom, float top, float r,
                           float vx, float& nx, float& outVx) {
  if (left < bounds.xmin) {
    ScoreGoal(1);
    return true;
  }
  if (right > bounds.xmax) {
    ScoreGoal(0);
    return true;
  }
  const bool inMouth = top >= bounds.mid - kMouthHalfWidth && bottom <= bounds.mid + kMouthHalfWidth;
  const float leftLine = bounds.xmin + kGoalLineInset;
  const float rightLine = bounds.xmax - kGoalLineInset;
  if (left < leftLine && left + kGoalLineDepth > leftLine) {
    if (!inMouth) {
      outVx = -vx;
      nx = leftLine + r;
    }
  } else if (right > rightLine && right - kGoalLineDepth < rightLine) {
    if (!inMouth) {
      outVx = -vx;
      nx = rightLine - r;
    }
  }
  return false;
}

void World::StepBall() {
  const float r = ball.GetRadius();
  const Vec3 c = *ball.GetCentrePoint();
  const Vec3 v = *ball.GetVelocity();
  Vec3 n = c + v;
  const float left = n.x - r;
  const float right = n.x + r;
  const float bottom = n.y - r;
  const float top = n.y + r;
  Vec3 stored = v;
  const FieldBounds bounds = ReadFieldBounds(field);

  const bool goal = CrossGoalLines(bounds, left, right, bottom, top, r, v.x, n.x, stored.x);
  if (goalScorer != 2 && AdvanceGoalCelebration() < 1) goalScorer = 2;
  if (bottom < bounds.ymin) {
    stored.y = -v.y;
    n.y = bounds.ymin + r;
  }
  if (top > bounds.ymax) {
    stored.y = -v.y;
    n.y = bounds.ymax - r;
  }
  if (goal) return;
  ball.SetVelocity(stored);
  ball.SetCircle(n, r);
}
