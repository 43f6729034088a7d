// Shade mode on top of the shape node's device state.
#include "scene/shaded_shape_node.h"

#include "gfx/device.h"
#include "gfx/draw_context.h"

ShadedShapeNode::~ShadedShapeNode() = default;

void ShadedShapeNode::ApplyRenderStates(gfx::DrawContext& context) {
  ShapeNode::ApplyRenderStates(context);
  context.device.SetRenderState(gfx::kRenderStateShadeMode, static_cast<std::uint32_t>(shadeMode));
}

void ShadedShapeNode::SetShadeMode(const Mode& mode) { shadeMode = mode; }
const ShapeNode::Mode* ShadedShapeNode::GetShadeMode() { return &shadeMode; }
