// A single device point of a given size: the goal posts.
#pragma once

#include "scene/shape_node.h"

class PointNode : public ShapeNode {
 public:
  PointNode() = default;

  ~PointNode() override;
  void GetSpheres(SphereSet& out) override;
  void ApplyRenderStates(gfx::DrawContext& context) override;
  void Render(gfx::DrawContext& context) override;
  void AddPoint(const Vec3& v) override;
  void MoveTo(const Vec3& v) override;
  void SetPointSize(float size) override;
  float GetPointSize() override;

  float pointSize = 1.0f;
};
