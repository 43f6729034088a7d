// Disc geometry, its triangle fan and its one collision sphere.
#include "scene/disc_node.h"

#include <cmath>

#include "scene/two_point_shape.h"
#include "scene/vertex_color.h"
#include "gfx/draw_context.h"
#include "gfx/device.h"
#include "scene/sphere_set.h"

namespace {
// Keeps a disc as its centre and one rim point, and measures the radius between them on each
// request, so no stored radius can fall out of step. SetCircle and the point edits go through the
// shared two-point helpers. ShapeNode::Draw applies the device state before it calls Render here.
constexpr float kRimStep = 0.06283186f;  // 2 pi / 100
constexpr gfx::Color kCentreColor = 0xFFFFFFFF;
}  // namespace

DiscNode::DiscNode() { SetCircle(Vec3{0.0f, 0.0f, 0.0f}, 0.0f); }

DiscNode::DiscNode(const Vec3& centre, float radius) { SetCircle(centre, radius); }

DiscNode::~DiscNode() = default;

void DiscNode::SetCircle(const Vec3& centre, float radius) {
  const Vec3 rim{centre.x + radius, centre.y, 0.0f};
  if (points.empty()) {
    points.push_back(centre);
  } else {
    SetPoint(0, centre);
  }
  AddPoint(rim);
}

float DiscNode::GetRadius() {
  if (points.size() < 2) return 0.0f;
  const Vec3 d = points[1] - points[0];
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

std::optional<Vec3> DiscNode::GetCentrePoint() {
  if (points.size() < 2) return std::nullopt;
  return points[0];
}

void DiscNode::GetSpheres(SphereSet& out) {
  if (points.size() < 2) return;
  out.Add(Sphere(points[0], GetRadius()));
}

// The rim starts at the top and runs clockwise; the texture's inscribed circle lands upright.
void DiscNode::Render(gfx::DrawContext& context) {
  gfx::Device& device = context.device;
  const float r = GetRadius();
  // Written as a negation so that a NaN radius is skipped along with a zero one.
  if (!(r > 0.0f)) return;
  const Vec3 c = points[0];
  const gfx::Color rimColor = PackVertexColor(color);

  gfx::Vertex vertices[kVertexCount];
  vertices[0] = gfx::Vertex{c.x, c.y, 0.0f, kCentreColor, 0.5f, 0.5f, 0.5f, 0.5f};
  for (int i = 0; i < kRimVertices; ++i) {
    const float theta = static_cast<float>(i) * kRimStep;
    const float s = std::sin(theta);
    const float k = std::cos(theta);
    // At i = 25, a quarter turn, s is 1 and k about 0: the vertex lies at c.x + r with u 1 and v
    // 0.5.
    const float u = 0.5f + 0.5f * s;
    const float v = 1.0f - (0.5f + 0.5f * k);
    vertices[1 + i] = gfx::Vertex{c.x + r * s, c.y + r * k, 0.0f, rimColor, u, v, u, v};
  }
  // Without this copy the fan would lack its last wedge, between rim vertex 99 and rim vertex 0.
  vertices[kVertexCount - 1] = vertices[1];
  device.DrawPrimitives(gfx::Primitive::TriangleFan, kRimVertices, vertices);
}

void DiscNode::SetStart(const Vec3& v) { TwoPointSetStart(*this, v); }
void DiscNode::AddPoint(const Vec3& v) { TwoPointAddPoint(*this, v); }
void DiscNode::MoveTo(const Vec3& v) { TwoPointMoveTo(*this, v); }
