// Plane geometry the computer player's plans are made of.
#include "computer/vec2.h"

#include <algorithm>

namespace computer {

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = Dot(ab, ab);
  const float t = lengthSquared > 0.0f ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return Distance(p, a + ab * t);
}

}  // namespace computer
