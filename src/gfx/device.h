// The drawing device every view draws through: fixed-function states, transforms, textures, primitives.
#pragma once

#include <cstdint>

#include "gfx/ref_counted.h"
#include "base/mat4.h"

namespace gfx {

using Color = std::uint32_t;  // 0xAARRGGBB

// Render states, by the numbers the drawing code passes.
constexpr std::uint32_t kRenderStateZEnable = 7;
constexpr std::uint32_t kRenderStateFillMode = 8;
constexpr std::uint32_t kRenderStateShadeMode = 9;
constexpr std::uint32_t kRenderStateSrcBlend = 19;
constexpr std::uint32_t kRenderStateDestBlend = 20;
constexpr std::uint32_t kRenderStateCullMode = 22;
constexpr std::uint32_t kRenderStateAlphaBlendEnable = 27;
constexpr std::uint32_t kRenderStateLighting = 137;
constexpr std::uint32_t kRenderStatePointSize = 154;
constexpr std::uint32_t kRenderStatePointSpriteEnable = 156;

constexpr std::uint32_t kShadeFlat = 1;
constexpr std::uint32_t kShadeGouraud = 2;
constexpr std::uint32_t kFillPoint = 1;
constexpr std::uint32_t kFillWireframe = 2;
constexpr std::uint32_t kFillSolid = 3;
constexpr std::uint32_t kZBufferFalse = 0;
constexpr std::uint32_t kCullNone = 1;
constexpr std::uint32_t kBlendSrcAlpha = 5;
constexpr std::uint32_t kBlendInvSrcAlpha = 6;

// Transform slots.
constexpr std::uint32_t kTransformView = 2;
constexpr std::uint32_t kTransformProjection = 3;
constexpr std::uint32_t kTransformWorld = 256;

// Primitive types.
constexpr std::uint32_t kPointList = 1;
constexpr std::uint32_t kTriangleStrip = 5;
constexpr std::uint32_t kTriangleFan = 6;

// Texture stage states and the one operation the game selects.
constexpr std::uint32_t kTextureStageColorOp = 1;
constexpr std::uint32_t kTextureStageAlphaOp = 4;
constexpr std::uint32_t kTextureOpSelectArg1 = 2;

constexpr std::uint32_t kClearTarget = 1;

// Position, diffuse colour and two texture coordinate pairs.
constexpr std::uint32_t kVertexFormatXyzDiffuseTex2 = 0x242;

struct Vertex {
  float x, y, z;
  Color color;
  float tu0, tv0;
  float tu1, tv1;

  friend bool operator==(const Vertex&, const Vertex&) = default;
};
static_assert(sizeof(Vertex) == 32, "the vertex record is 32 bytes");

// A texture that belongs to one device.
class DeviceTexture : public RefCounted {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

class Device : public RefCounted {
 public:
  virtual bool SetRenderState(std::uint32_t state, std::uint32_t value) = 0;
  virtual bool SetTransform(std::uint32_t type, const Mat4& matrix) = 0;
  virtual bool SetVertexFormat(std::uint32_t format) = 0;
  virtual bool SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) = 0;
  // texture may be null: no texture on that stage.
  virtual bool SetTexture(std::uint32_t stage, DeviceTexture* texture) = 0;
  // Draws at once from the caller's memory; later drawing covers earlier drawing.
  virtual bool DrawPrimitiveUP(std::uint32_t type, std::uint32_t count, const Vertex* vertices,
                               std::uint32_t stride) = 0;
  virtual bool Clear(std::uint32_t flags, Color color, float z, std::uint32_t stencil) = 0;
  virtual bool BeginScene() = 0;
  virtual bool EndScene() = 0;
  virtual bool Present() = 0;
  virtual bool Reset() = 0;
  // Loads an image file as a texture of this device, with one reference; null on any failure.
  virtual DeviceTexture* CreateTextureFromFile(const char* path) = 0;
};

}  // namespace gfx
