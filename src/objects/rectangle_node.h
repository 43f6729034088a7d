// An axis-aligned rectangle from its centre and one corner, drawn as one textured quad.
#pragma once

#include "scene/filled_shape_node.h"

class RectangleNode : public FilledShapeNode {
 public:
  // The top-right vertex always carries this colour, not the node's.
  static constexpr std::uint32_t kCornerColor = 0x00E5E5E5;

  RectangleNode() = default;

  ~RectangleNode() override;                 // slot 9
  void GetSpheres(SphereSet& out) override;  // slot 10
  void Render() override;                    // slot 24
  void SetStart(const Vec3& v) override;     // slot 25
  void AddPoint(const Vec3& v) override;     // slot 26
  void MoveTo(const Vec3& v) override;       // slot 32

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
