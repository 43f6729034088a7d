// Rectangle quad and its six-sphere grid.
#include "objects/rectangle_node.h"

#include <cmath>

#include "scene/two_point_shape.h"
#include "scene/vertex_color.h"
#include "gfx/device.h"
#include "gfx/draw_context.h"
#include "scene/sphere_set.h"

// Derives both the drawn quad and the collision spheres from a centre and one corner. GetExtent is
// the shared gate: with fewer than two points nothing is drawn and no sphere is added. The point
// setters pass to the helpers for two-point shapes.
RectangleNode::~RectangleNode() = default;

bool RectangleNode::GetExtent(Extent& out) const {
  if (points.size() < 2) return false;
  const Vec3& p0 = points[0];
  const Vec3& p1 = points[1];
  // Absolute values let any of the four corners be given; dz keeps its sign because it sets the
  // direction of the tilt.
  out = Extent{p0, std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y), p1.z - p0.z};
  return true;
}

// Two columns that fill the width, three rows whose outer ones touch the top and bottom edges.
void RectangleNode::GetSpheres(SphereSet& out) {
  Extent e;
  if (!GetExtent(e)) return;
  const float w = 2.0f * e.hx;
  const float h = 2.0f * e.hy;
  // The radius follows from the width alone: 4 wide and 6 high gives r = 1, columns at -1 and 1,
  // and rows at 2, 0 and -2 from the centre.
  const float r = w / 4.0f;
  const float columns[2] = {e.centre.x - r, e.centre.x - r + w / 2.0f};
  const float rows[3] = {e.centre.y + h / 2.0f - r, e.centre.y, e.centre.y - (h / 2.0f - r)};
  for (float x : columns) {
    for (float y : rows) out.Add(Sphere(Vec3{x, y, e.centre.z}, r));
  }
}

void RectangleNode::Render(gfx::DrawContext& context) {
  Extent e;
  if (!GetExtent(e)) return;
  const Vec3& p = e.centre;
  const gfx::Color c = PackVertexColor(color);
  // Strip order is bottom left, bottom right, top left, top right. Opposite corners take -dz and
  // +dz, which keeps the tilted quad flat.
  const gfx::Vertex vertices[4] = {
      {p.x - e.hx, p.y - e.hy, p.z - e.dz, c, 0.0f, 1.0f, 0.0f, 1.0f},
      {p.x + e.hx, p.y - e.hy, p.z, c, 1.0f, 1.0f, 1.0f, 1.0f},
      {p.x - e.hx, p.y + e.hy, p.z, c, 0.0f, 0.0f, 0.0f, 0.0f},
      {p.x + e.hx, p.y + e.hy, p.z + e.dz, kCornerColor, 1.0f, 0.0f, 1.0f, 0.0f},
  };
  context.device.DrawPrimitives(gfx::Primitive::TriangleStrip, 2, vertices);
}

void RectangleNode::SetStart(const Vec3& v) { TwoPointSetStart(*this, v); }
void RectangleNode::AddPoint(const Vec3& v) { TwoPointAddPoint(*this, v); }
void RectangleNode::MoveTo(const Vec3& v) { TwoPointMoveTo(*this, v); }
