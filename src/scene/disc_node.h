// A filled disc from a centre and a rim point, drawn as a fan of 100 triangles.
#pragma once

#include <optional>

#include "scene/filled_shape_node.h"

class DiscNode : public FilledShapeNode {
 public:
  static constexpr int kRimVertices = 100;
  static constexpr int kVertexCount = kRimVertices + 2;  // centre, rim, and the rim's first again

  DiscNode();
  DiscNode(const Vec3& centre, float radius);

  ~DiscNode() override;
  void GetSpheres(SphereSet& out) override;
  void Render(gfx::DrawContext& context) override;
  void SetStart(const Vec3& v) override;
  void AddPoint(const Vec3& v) override;
  void MoveTo(const Vec3& v) override;

  // The rim point lies at z 0 whatever the centre's z.
  void SetCircle(const Vec3& centre, float radius);
  float GetRadius();
  // None unless the disc has both its points.
  std::optional<Vec3> GetCentrePoint();
};
