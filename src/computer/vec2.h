// A point or a direction on the field's plane: the computer player's geometry needs no third axis.
#pragma once

#include <cmath>

namespace computer {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// a turned a quarter counter-clockwise.
constexpr Vec2 Perpendicular(Vec2 a) { return {-a.y, a.x}; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
// The unit vector along a; a zero vector stays zero.
inline Vec2 Normalised(Vec2 a) {
  const float length = Length(a);
  return length > 0.0f ? a * (1.0f / length) : Vec2{};
}
// Signed angle in radians that turns a onto b, counter-clockwise positive.
inline float AngleBetween(Vec2 a, Vec2 b) { return std::atan2(Cross(a, b), Dot(a, b)); }
// a turned counter-clockwise by an angle in radians.
inline Vec2 Rotated(Vec2 a, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
// How far p lies from the segment from a to b.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b);

}  // namespace computer
