// Fill mode on top of the shaded node's device state.
#include "scene/filled_shape_node.h"

#include "gfx/device.h"
#include "gfx/draw_context.h"

// Adds a fill mode to the shaded shape: the base class sets its device states first, then the
// stored mode is sent, provided there is a current device.
FilledShapeNode::~FilledShapeNode() = default;

void FilledShapeNode::ApplyRenderStates(gfx::DrawContext& context) {
  ShadedShapeNode::ApplyRenderStates(context);
  context.device.SetRenderState(fillMode);
}

void FilledShapeNode::SetFillMode(gfx::FillMode mode) { fillMode = mode; }
gfx::FillMode FilledShapeNode::GetFillMode() { return fillMode; }
