// Fill mode on top of the shaded node's device state.
#include "scene/filled_shape_node.h"

#include "gfx/device.h"
#include "gfx/render_context.h"

// Adds a fill mode to the shaded shape: the base class sets its device states first, then the
// stored mode is sent, provided there is a current device.
FilledShapeNode::~FilledShapeNode() = default;

void FilledShapeNode::ApplyRenderStates() {
  ShadedShapeNode::ApplyRenderStates();
  if (gfx::Device* device = RenderContext::Get().GetCurrentDevice()) {
    device->SetRenderState(gfx::kRenderStateFillMode, static_cast<std::uint32_t>(fillMode));
  }
}

void FilledShapeNode::SetFillMode(const Mode& mode) { fillMode = mode; }
const ShapeNode::Mode* FilledShapeNode::GetFillMode() { return &fillMode; }
