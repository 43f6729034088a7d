// Point node: one vertex, drawn as a point sprite of pointSize.
#include "objects/point_node.h"

#include "scene/vertex_color.h"
#include "gfx/device.h"
#include "gfx/draw_context.h"
#include "scene/sphere_set.h"

// Keeps a single vertex and uses pointSize both for drawing and for its collision sphere. Render
// passes no size itself, so ApplyRenderStates must have set it on the device beforehand.
PointNode::~PointNode() = default;

void PointNode::GetSpheres(SphereSet& out) {
  if (points.empty()) return;
  // The size is a diameter: 1.0 gives a radius of 0.5.
  out.Add(Sphere(points[0], pointSize * 0.5f));
}

void PointNode::ApplyRenderStates(gfx::DrawContext& context) {
  ShapeNode::ApplyRenderStates(context);
  context.device.SetRenderState(gfx::PointSize{pointSize});
}

void PointNode::Render(gfx::DrawContext& context) {
  if (points.empty()) return;
  const Vec3& p = points[0];
  const gfx::Vertex vertex{p.x, p.y, p.z, PackVertexColor(color), 0.0f, 0.0f, 0.0f, 0.0f};
  context.device.DrawPrimitives(gfx::Primitive::PointList, 1, &vertex);
}

void PointNode::AddPoint(const Vec3& v) {
  // A second point replaces the first, so repeated calls move the vertex rather than add another.
  if (points.size() == 1) {
    points[0] = v;
  } else {
    points.push_back(v);
  }
}

void PointNode::MoveTo(const Vec3& v) {
  if (points.empty()) {
    AddPoint(v);
  } else {
    SetPoint(0, v);
  }
}

void PointNode::SetPointSize(float size) { pointSize = size; }
float PointNode::GetPointSize() { return pointSize; }
