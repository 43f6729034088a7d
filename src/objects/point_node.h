// A single device point of a given size: the goal posts.
#pragma once

#include "scene/shape_node.h"

class PointNode : public ShapeNode {
 public:
  PointNode() = default;

  ~PointNode() override;                            // slot 9
  void GetSpheres(SphereSet& out) override;         // slot 10
  void ApplyRenderStates() override;                // slot 23
  void Render() override;                           // slot 24
  void AddPoint(const Vec3& v) override;            // slot 26
  void MoveTo(const Vec3& v) override;              // slot 32
  void SetPointSize(const float& size) override;    // slot 33
  const float* GetPointSize() override;             // slot 34

  float pointSize = 1.0f;
};
