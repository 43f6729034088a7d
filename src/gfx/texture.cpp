// Texture loading and binding.
#include "gfx/texture.h"

#include "gfx/device.h"

// Loads one picture through the device at construction and binds it to a stage on request; a null
// device or a failed load leaves the texture null, which Bind checks before it touches the device.
Texture::Texture(gfx::Device* d, const char* file) : device(d) {
  if (device != nullptr) texture = device->CreateTextureFromFile(file);
}

Texture::~Texture() = default;

void Texture::Bind(std::uint32_t stage) const {
  if (texture == nullptr) return;
  device->SetTextureOp(stage, gfx::TextureChannel::Colour, gfx::TextureOp::SelectTexture);
  device->SetTextureOp(stage, gfx::TextureChannel::Alpha, gfx::TextureOp::SelectTexture);
  device->SetTexture(stage, texture.get());
}
