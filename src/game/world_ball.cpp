// The ball's step: its move, the goal test, the goal lines outside the mouths, the nets, the long edges.
#include "game/world.h"
#include "rules/match_rules.h"

namespace {

// A ball that has passed a goal line, and was not turned back, is inside the goal: it stays between
// the goal's side nets, the lines through the posts, so it can only reach the field's end between them.
void KeepBetweenTheNets(const FieldBounds& bounds, float r, float vy, Vec3& n, float& storedVy) {
  const float leftLine = bounds.xmin + rules::kGoalLineInset;
  const float rightLine = bounds.xmax - rules::kGoalLineInset;
  if (n.x - r >= leftLine && n.x + r <= rightLine) return;
  const float netTop = bounds.mid + rules::kGoalPostInset;
  const float netBottom = bounds.mid - rules::kGoalPostInset;
  if (n.y + r > netTop) {
    n.y = netTop - r;
    if (vy > 0.0f) storedVy = -vy;
  } else if (n.y - r < netBottom) {
    n.y = netBottom + r;
    if (vy < 0.0f) storedVy = -vy;
  }
}

}  // namespace

void World::ScoreGoal(int scorer) {
  ball.Hide();
  ball.MoveTo(rules::kBallSpot);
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
  const bool inMouth = top >= bounds.mid - rules::kMouthHalfWidth && bottom <= bounds.mid + rules::kMouthHalfWidth;
  const float leftLine = bounds.xmin + rules::kGoalLineInset;
  const float rightLine = bounds.xmax - rules::kGoalLineInset;
  if (left < leftLine && left + rules::kGoalLineDepth > leftLine) {
    if (!inMouth) {
      outVx = -vx;
      nx = leftLine + r;
    }
  } else if (right > rightLine && right - rules::kGoalLineDepth < rightLine) {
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
  const Vec3 v = ball.GetVelocity();
  Vec3 n = c + v;
  const float left = n.x - r;
  const float right = n.x + r;
  const float bottom = n.y - r;
  const float top = n.y + r;
  Vec3 stored = v;
  const FieldBounds bounds = ReadFieldBounds(field);

  const bool goal = CrossGoalLines(bounds, left, right, bottom, top, r, v.x, n.x, stored.x);
  if (goalScorer != kNobodyScored && AdvanceGoalCelebration() < 1) goalScorer = kNobodyScored;
  if (bottom < bounds.ymin) {
    stored.y = -v.y;
    n.y = bounds.ymin + r;
  }
  if (top > bounds.ymax) {
    stored.y = -v.y;
    n.y = bounds.ymax - r;
  }
  if (goal) return;
  KeepBetweenTheNets(bounds, r, v.y, n, stored.y);
  ball.SetVelocity(stored);
  ball.SetCircle(n, r);
}
