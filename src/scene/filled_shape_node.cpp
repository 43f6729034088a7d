// Fill mode on top of the shaded node's device state.
#include "scene/filled_shape_node.h"

#include "gfx/device.h"
#include "gfx/draw_context.h"

FilledShapeNode::~FilledShapeNode() = default;

void FilledShapeNode::ApplyRenderStates(gfx::DrawContext& context) {
  ShadedShapeNode::ApplyRenderStates(context);
  context.device.SetRenderState(gfx::kRenderStateFillMode, static_cast<std::uint32_t>(fillMode));
}

void FilledShapeNode::SetFillMode(const Mode& mode) { fillMode = mode; }
const ShapeNode::Mode* FilledShapeNode::GetFillMode() { return &fillMode; }
