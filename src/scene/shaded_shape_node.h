// A shape node with its own shade mode (Gouraud by default, flat for the pictures).
#pragma once

#include "scene/shape_node.h"

class ShadedShapeNode : public ShapeNode {
 public:
  ShadedShapeNode() = default;

  ~ShadedShapeNode() override;
  void ApplyRenderStates(gfx::DrawContext& context) override;
  void SetShadeMode(gfx::ShadeMode mode) override;
  gfx::ShadeMode GetShadeMode() override;

  gfx::ShadeMode shadeMode = gfx::ShadeMode::Gouraud;
};
