// Sphere tests, transforms and the debugging draw.
#include "scene/sphere.h"

#include <cmath>
#include <cstring>

#include "base/matrix_math.h"
#include "gfx/device.h"
#include "scene/disc_node.h"

Sphere::Sphere(const Vec3& c, float r) : centre(c), radius(r) { centre.z = 0.0f; }

bool Sphere::Intersects(const Sphere& other, Vec3& delta, float& distance) const {
  delta = other.centre - centre;
  distance = Length(delta);
  return distance < radius + other.radius;
}

namespace {

// Four floats worked on at once. Each lane does the very operations, in the very order, that the
// scalar transform does, so the results are the same to the bit; only the count of instructions
// drops (the contact step transforms about a hundred spheres every tick).
using Lanes = float __attribute__((vector_size(16)));

bool IsAffine(const Mat4& m) {
  return m.m[0][3] == 0.0f && m.m[1][3] == 0.0f && m.m[2][3] == 0.0f && m.m[3][3] == 1.0f;
}

Lanes Row(const Mat4& m, int i) {
  Lanes row;
  std::memcpy(&row, m.m[i], sizeof row);
  return row;
}

// x * row 0 + y * row 1 + z * row 2 + row 3, added left to right as TransformPoint adds.
Lanes TransformAffine(float x, float y, float z, const Lanes (&rows)[4]) {
  return x * rows[0] + y * rows[1] + z * rows[2] + rows[3];
}

// The radius follows the image of the +x surface point, so a rotation keeps it and a scale
// along x scales it.
void MoveAffine(Sphere& s, const Lanes (&rows)[4]) {
  const Lanes movedCentre = TransformAffine(s.centre.x, s.centre.y, s.centre.z, rows);
  const Lanes movedSurface = TransformAffine(s.centre.x + s.radius, s.centre.y, s.centre.z, rows);
  s.centre = Vec3{movedCentre[0], movedCentre[1], movedCentre[2]};
  const Lanes d = movedCentre - movedSurface;
  // Length's sum, in its order.
  s.radius = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

void MoveProjective(Sphere& s, const Mat4& m) {
  Vec3 surface{s.centre.x + s.radius, s.centre.y, s.centre.z};
  s.centre = TransformPoint(s.centre, m);
  surface = TransformPoint(surface, m);
  s.radius = Length(s.centre - surface);
}

}  // namespace

void Sphere::Transform(const Mat4& m) { TransformAll(this, this + 1, m); }

void Sphere::TransformAll(Sphere* first, Sphere* last, const Mat4& m) {
  if (!IsAffine(m)) {
    for (Sphere* s = first; s != last; ++s) MoveProjective(*s, m);
    return;
  }
  const Lanes rows[4] = {Row(m, 0), Row(m, 1), Row(m, 2), Row(m, 3)};
  for (Sphere* s = first; s != last; ++s) MoveAffine(*s, rows);
}

void Sphere::Draw(gfx::DrawContext& context) const {
  static constexpr float kDebugColor[4] = {0.9f, 0.5f, 0.5f, 0.0f};
  DiscNode disc(centre, radius);
  disc.SetFillMode(gfx::FillMode::Wireframe);
  disc.SetShadeMode(gfx::ShadeMode::Gouraud);
  disc.SetColor(kDebugColor);
  disc.Draw(context);
}
