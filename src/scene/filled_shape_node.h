// A shaded shape node with its own fill mode (solid by default, wireframe for the debug discs).
#pragma once

#include "scene/shaded_shape_node.h"

class FilledShapeNode : public ShadedShapeNode {
 public:
  FilledShapeNode() = default;

  ~FilledShapeNode() override;
  void ApplyRenderStates(gfx::DrawContext& context) override;
  void SetFillMode(gfx::FillMode mode) override;
  gfx::FillMode GetFillMode() override;

  gfx::FillMode fillMode = gfx::FillMode::Solid;
};
