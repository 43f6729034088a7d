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
      : device(new gfx::RecordingDevice()) {
    for (const std::string& name : failing) device->failingTextures.insert(name);
    if (withTextures) {
      for (int i = 0; i < kTextureCount; ++i) {
        textures.push_back(std::make_unique<Texture>(device, ("tex" + std::to_string(i)).c_str()));
      }
    }
    device->ClearCalls();
  }
  ~RecordingScope() {
    textures.clear();
    device->Release();
  }
  RecordingScope(const RecordingScope&) = delete;
  RecordingScope& operator=(const RecordingScope&) = delete;

  // Each call as one short line, e.g. "RS 27 1", "TSS 0 1 2", "TEX 0 tex5", "DRAW 6 100".
  std::vector<std::string> Trace() const {
    std::vector<std::string> out;
    for (const gfx::DeviceCall& c : device->calls) out.push_back(Describe(c));
    return out;
  }

  std::vector<gfx::DeviceCall> Draws() const { return device->CallsOf(gfx::DeviceOp::DrawPrimitiveUP); }

  gfx::RecordingDevice* device = nullptr;
  TextureList textures;
  MatrixStack transforms;
  // What a node's drawing is handed: this device, this set and this stack.
  gfx::DrawContext context{*device, textures, transforms};

 private:
  static std::string Describe(const gfx::DeviceCall& c) {
    auto n = [](std::uint32_t v) { return std::to_string(v); };
    switch (c.op) {
      case gfx::DeviceOp::SetVertexFormat: return "FORMAT " + n(c.a);
      case gfx::DeviceOp::SetRenderState: return "RS " + n(c.a) + " " + n(c.b);
      case gfx::DeviceOp::SetTextureStageState: return "TSS " + n(c.a) + " " + n(c.b) + " " + n(c.c);
      case gfx::DeviceOp::SetTexture: {
        const auto* t = dynamic_cast<const gfx::RecordingTexture*>(c.texture);
        return "TEX " + n(c.a) + " " + (t != nullptr ? t->Path() : std::string("none"));
      }
      case gfx::DeviceOp::DrawPrimitiveUP: return "DRAW " + n(c.a) + " " + n(c.b);
      case gfx::DeviceOp::SetTransform: return "XFORM " + n(c.a);
      default: return "OTHER";
    }
  }
};
