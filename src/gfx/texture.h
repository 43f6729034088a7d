// One loaded picture of a view's texture set, for the device it was loaded on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/ref_counted.h"

namespace gfx {
class Device;
class DeviceTexture;
}  // namespace gfx

class Texture {
 public:
  // Loads file on d; a failed load leaves the entry without a texture.
  Texture(gfx::Device* d, const char* file);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Colour and alpha from the texture alone on this stage; nothing at all when the load failed.
  void Bind(std::uint32_t stage) const;
  bool IsLoaded() const { return texture != nullptr; }

  gfx::Ref<gfx::DeviceTexture> texture;
  gfx::Device* device = nullptr;  // not owned
};

// A view's texture set; an entry may be null (its allocation failed) so numbers never shift.
using TextureList = std::vector<std::unique_ptr<Texture>>;
