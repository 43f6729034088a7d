// A shaded shape node with its own fill mode (solid by default, wireframe for the debug discs).
#pragma once

#include "scene/shaded_shape_node.h"

class FilledShapeNode : public ShadedShapeNode {
 public:
  FilledShapeNode() = default;

  ~FilledShapeNode() override;                  // slot 9
  void ApplyRenderStates() override;            // slot 23
  void SetFillMode(const Mode& mode) override;  // slot 37
  const Mode* GetFillMode() override;           // slot 38

  Mode fillMode = 3;
};
