// Shade mode on top of the shape node's device state.
#include "scene/shaded_shape_node.h"

#include "gfx/device.h"
#include "gfx/draw_context.h"

// Adds a stored shade mode to the shape node: the base class sets its states first, then the mode
// goes to the current device, if there is one.
ShadedShapeNode::~ShadedShapeNode() = default;

void ShadedShapeNode::ApplyRenderStates(gfx::DrawContext& context) {
  ShapeNode::ApplyRenderStates(context);
  context.device.SetRenderState(shadeMode);
}

void ShadedShapeNode::SetShadeMode(gfx::ShadeMode mode) { shadeMode = mode; }
gfx::ShadeMode ShadedShapeNode::GetShadeMode() { return shadeMode; }
