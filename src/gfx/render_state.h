// The render states the drawing sets, each a small type of its own: what a shape node keeps needs
// nothing more of the device.
#pragma once

#include <cstdint>
#include <variant>

namespace gfx {

// The render states the game sets, each with a value of its own type.
enum class ShadeMode : std::uint16_t { Flat = 1, Gouraud = 2 };
enum class FillMode : std::uint16_t { Point = 1, Wireframe = 2, Solid = 3 };
enum class BlendFactor : std::uint8_t { SourceAlpha, InverseSourceAlpha };

// A state that is on or off; the tag tells one from another.
template <typename Tag>
struct Switch {
  bool on = false;
  friend bool operator==(const Switch&, const Switch&) = default;
};
using Lighting = Switch<struct LightingTag>;
using DepthTest = Switch<struct DepthTestTag>;
using BackFaceCulling = Switch<struct BackFaceCullingTag>;
using AlphaBlend = Switch<struct AlphaBlendTag>;
// Points carry the whole bound texture rather than one texel.
using PointSprites = Switch<struct PointSpritesTag>;

// What a blended colour is weighted by, on the source or the destination side.
template <typename Tag>
struct Blend {
  BlendFactor factor = BlendFactor::SourceAlpha;
  friend bool operator==(const Blend&, const Blend&) = default;
};
using SourceBlend = Blend<struct SourceBlendTag>;
using DestinationBlend = Blend<struct DestinationBlendTag>;
// The side of a drawn point, in laid-out pixels.
struct PointSize {
  float pixels = 1.0f;
  friend bool operator==(const PointSize&, const PointSize&) = default;
};

using RenderState = std::variant<Lighting, ShadeMode, DepthTest, BackFaceCulling, PointSprites, FillMode, AlphaBlend,
                                 SourceBlend, DestinationBlend, PointSize>;

}  // namespace gfx
