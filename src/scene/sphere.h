// A collision sphere; the game is planar, so every centre lies on z = 0.
#pragma once

#include "base/mat4.h"
#include "base/vec3.h"

namespace gfx {
struct DrawContext;
}  // namespace gfx

class Sphere {
 public:
  Sphere(const Vec3& c, float r);

  // delta and distance are written whether or not the spheres touch; touching is strict.
  bool Intersects(const Sphere& other, Vec3& delta, float& distance) const;
  void Transform(const Mat4& m);
  // Transform on each sphere of first ... last - 1, the matrix read once.
  static void TransformAll(Sphere* first, Sphere* last, const Mat4& m);
  // Debugging aid: a wireframe disc under the world transform in force.
  void Draw(gfx::DrawContext& context) const;

  Vec3 centre;
  float radius;
};
