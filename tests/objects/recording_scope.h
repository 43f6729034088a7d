// Test helper: a recording device (with an optional 20-entry texture set) and a frame to draw through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/recording_device.h"
#include "gfx/draw_context.h"
#include "gfx/texture.h"

class RecordingScope {
 public:
  static constexpr int kTextureCount = 20;

  // With textures, entry i is loaded from "tex<i>"; the names in failing get no texture.
  explicit RecordingScope(bool withTextures = true, const std::vector<std::string>& failing = {})
      : device(gfx::MakeRef<gfx::RecordingDevice>()) {
    for (const std::string& name : failing) device->failingTextures.insert(name);
    if (withTextures) {
      for (int i = 0; i < kTextureCount; ++i) {
        textures.push_back(std::make_unique<Texture>(device.get(), ("tex" + std::to_string(i)).c_str()));
      }
    }
    device->ClearCalls();
  }
  ~RecordingScope() {
    textures.clear();
  }
  RecordingScope(const RecordingScope&) = delete;
  RecordingScope& operator=(const RecordingScope&) = delete;

  // Each call as one short line, as gfx::Describe gives it.
  std::vector<std::string> Trace() const {
    std::vector<std::string> out;
    for (const gfx::DeviceCall& c : device->calls) out.push_back(gfx::Describe(c));
    return out;
  }

  std::vector<gfx::DeviceCall> Draws() const { return device->CallsOf(gfx::DeviceOp::DrawPrimitives); }

  gfx::Ref<gfx::RecordingDevice> device;
  TextureList textures;
  MatrixStack transforms;
  // What a node's drawing is handed: this device, this set and this stack.
  gfx::DrawContext context{*device, textures, transforms};
};
