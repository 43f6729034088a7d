// An axis-aligned rectangle from its centre and one corner, drawn as one textured quad.
#pragma once

#include "scene/filled_shape_node.h"

class RectangleNode : public FilledShapeNode {
 public:
  // The top-right vertex always carries this colour, not the node's.
  static constexpr std::uint32_t kCornerColor = 0x00E5E5E5;

  RectangleNode() = default;

  ~RectangleNode() override;
  void GetSpheres(SphereSet& out) override;
  void Render(gfx::DrawContext& context) override;
  void SetStart(const Vec3& v) override;
  void AddPoint(const Vec3& v) override;
  void MoveTo(const Vec3& v) override;

 protected:
  struct Extent {
    Vec3 centre;
    float hx;  // half-width
    float hy;  // half-height
    float dz;  // tilt: corner z minus centre z
  };
  // False until the rectangle has both its points.
  bool GetExtent(Extent& out) const;
};
