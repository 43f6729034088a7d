// A shape node with its own shade mode (Gouraud by default, flat for the pictures).
#pragma once

#include "scene/shape_node.h"

class ShadedShapeNode : public ShapeNode {
 public:
  ShadedShapeNode() = default;

  ~ShadedShapeNode() override;                   // slot 9
  void ApplyRenderStates() override;             // slot 23
  void SetShadeMode(const Mode& mode) override;  // slot 35
  const Mode* GetShadeMode() override;           // slot 36

  Mode shadeMode = 2;
};
