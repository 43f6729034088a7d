// What one frame is drawn with: the view's device, the view's texture set and the transform stack.
#pragma once

#include "base/matrix_stack.h"
#include "gfx/texture.h"

namespace gfx {

class Device;

// Handed down from the view through every node it draws, so no node looks anything up.
struct DrawContext {
  Device& device;
  const TextureList& textures;
  MatrixStack& transforms;
};

}  // namespace gfx
