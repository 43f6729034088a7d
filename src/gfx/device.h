// The drawing device every view draws through: fixed-function states, transforms, textures, primitives.
#pragma once

#include <cstdint>

#include "gfx/ref_counted.h"
#include "gfx/render_state.h"
#include "base/mat4.h"

namespace gfx {

using Color = std::uint32_t;  // 0xAARRGGBB

// Which matrix a transform replaces: object to world, world to view, view to the target.
enum class TransformSlot : std::uint8_t { World, View, Projection };

// How a primitive's vertices are taken: one point each, a strip of triangles, a fan about the first.
enum class Primitive : std::uint8_t { PointList, TriangleStrip, TriangleFan };

// The one vertex layout the game draws with: the Vertex record below.
enum class VertexLayout : std::uint8_t { PositionColourTwoTexCoords };

// What a texture stage's colour or alpha comes from: the texture times the vertex, or the texture alone.
enum class TextureChannel : std::uint8_t { Colour, Alpha };
enum class TextureOp : std::uint8_t { Modulate, SelectTexture };

struct Vertex {
  float x, y, z;
  Color color;
  float tu0, tv0;
  float tu1, tv1;

  friend bool operator==(const Vertex&, const Vertex&) = default;
};
static_assert(sizeof(Vertex) == 32, "the vertex record is 32 bytes");

// The vertices count primitives of kind take; 0 for none or for no vertices at all.
constexpr std::uint32_t VertexCountOf(Primitive kind, std::uint32_t count) {
  if (kind == Primitive::PointList) return count;
  return count == 0 ? 0 : count + 2;
}

// A texture that belongs to one device.
class DeviceTexture : public RefCounted {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

class Device : public RefCounted {
 public:
  virtual bool SetRenderState(const RenderState& state) = 0;
  virtual bool SetTransform(TransformSlot slot, const Mat4& matrix) = 0;
  virtual bool SetVertexLayout(VertexLayout layout) = 0;
  virtual bool SetTextureOp(std::uint32_t stage, TextureChannel channel, TextureOp op) = 0;
  // texture may be null: no texture on that stage.
  virtual bool SetTexture(std::uint32_t stage, DeviceTexture* texture) = 0;
  // Draws count primitives of kind at once from the caller's memory (VertexCountOf vertices); later
  // drawing covers earlier drawing.
  virtual bool DrawPrimitives(Primitive kind, std::uint32_t count, const Vertex* vertices) = 0;
  // Fills the whole target with color (there is no depth or stencil buffer).
  virtual bool ClearTarget(Color color) = 0;
  virtual bool BeginScene() = 0;
  virtual bool EndScene() = 0;
  virtual bool Present() = 0;
  virtual bool Reset() = 0;
  // Loads an image file as a texture of this device; null on any failure.
  virtual Ref<DeviceTexture> CreateTextureFromFile(const char* path) = 0;
};

}  // namespace gfx
