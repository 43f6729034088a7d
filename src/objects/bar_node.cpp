// The bar's row of spheres.
#include "objects/bar_node.h"

#include <cmath>

#include "scene/sphere_set.h"

BarNode::~BarNode() = default;

// The first and last circles touch the ends and every circle touches the top and bottom edges.
void BarNode::GetSpheres(SphereSet& out) {
  Extent e;
  if (!GetExtent(e) || sphereCount <= 0) return;
  const float w = 2.0f * e.hx;
  const float h = 2.0f * e.hy;
  const float radius = h / 2.0f;
  // A row of one cannot be spaced; it sits at the bar's centre.
  if (sphereCount == 1) {
    out.Add(Sphere(e.centre, radius));
    return;
  }
  const float length = std::fabs(w - h);
  const float step = length / static_cast<float>(sphereCount - 1);
  const float x0 = e.centre.x - length / 2.0f;
  for (int i = 0; i < sphereCount; ++i) {
    out.Add(Sphere(Vec3{x0 + static_cast<float>(i) * step, e.centre.y, e.centre.z}, radius));
  }
}
