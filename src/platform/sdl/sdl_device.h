// The drawing device over SDL2's renderer, drawing into a render target of the size its window's
// frames are shown at.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/raster/dirty_region.h"
#include "platform/raster/incremental_frame.h"
#include "platform/raster/primitive_assembly.h"
#include "platform/sdl/sdl_surface_window.h"
#include "gfx/device.h"
#include "platform/sdl/sdl_texture.h"
#include "gfx/rgba_image.h"

namespace platform {

class SdlDevice : public gfx::Device {
 public:
  // Null when the window has no renderer or no target of width x height pixels can be made.
  static gfx::Ref<SdlDevice> Create(SdlSurfaceWindow* window, int width, int height);

  // Lighting, depth and culling are always off here; source-alpha blending is the only kind.
  bool SetRenderState(const gfx::RenderState& state) override;
  bool SetTransform(gfx::TransformSlot slot, const Mat4& matrix) override;
  bool SetVertexLayout(gfx::VertexLayout layout) override;
  bool SetTextureOp(std::uint32_t stage, gfx::TextureChannel channel, gfx::TextureOp op) override;
  bool SetTexture(std::uint32_t stage, gfx::DeviceTexture* texture) override;
  bool DrawPrimitives(gfx::Primitive kind, std::uint32_t count, const gfx::Vertex* vertices) override;
  bool ClearTarget(gfx::Color color) override;
  bool BeginScene() override;
  bool EndScene() override;
  bool Present() override;
  bool Reset() override;
  // Decodes the PNG and uploads it with its own alpha; null if either step fails.
  gfx::Ref<gfx::DeviceTexture> CreateTextureFromFile(const char* path) override;

  // The target as it stands, opaque (a back buffer has no alpha of its own).
  bool ReadFrame(RgbaImage& out);
  // Where the device draws on the CPU, a frame is drawn again only where it changed since the last
  // one; this has the next frame drawn whole, as the first one is.
  void DrawNextFrameWhole();
  // The window's client size the scene is laid out for; point sizes are in its pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The frame's own size: the laid-out size, or the size the window shows it at when scaled.
  int TargetWidth() const { return targetWidth_; }
  int TargetHeight() const { return targetHeight_; }

 private:
  struct FixedFunction {
    gfx::ShadeMode shadeMode = gfx::ShadeMode::Gouraud;
    gfx::FillMode fillMode = gfx::FillMode::Solid;
    bool alphaBlend = false;
    float pointSize = 1.0f;
    bool pointSprite = false;
    gfx::TextureOp colorOp = gfx::TextureOp::Modulate;  // the stage's initial operations
    gfx::TextureOp alphaOp = gfx::TextureOp::SelectTexture;
  };

  SdlDevice(SdlSurfaceWindow* window, int width, int height, bool drawsOnCpu, bool followsWindow);
  // Tells the window to drop the frame, then lets go of the bound texture and the target.
  ~SdlDevice() override;

  // Overloads for std::visit over the render states.
  struct StateSetter;

  ClipVertex ToClipSpace(const gfx::Vertex& in, const Mat4& worldViewProjection) const;
  SDL_Vertex ToTargetPixels(const ClipVertex& v) const;
  SDL_Color ColorOf(const ClipVertex& v) const;
  SDL_Texture* BoundHandle() const;
  void ApplyBlendMode() const;
  // May split the triangles in place for SDL's rasteriser.
  void DrawTriangles(std::vector<Triangle>& triangles);
  void DrawWireframe(const std::vector<Triangle>& triangles);
  void DrawVertexDots(const std::vector<Triangle>& triangles);
  void DrawPoints(const std::vector<ClipVertex>& points);
  RasterVertex ToRasterVertex(const ClipVertex& v) const;
  void RasteriseTriangles(const std::vector<Triangle>& triangles);
  // Hands what changed in the frame drawn on the CPU since the last upload to the target.
  bool UploadFrame();
  // A frame starts at the size the window shows it at; a new size starts a new target, drawn whole.
  void FollowFrameSize();
  bool MakeTarget(int width, int height);

  SdlSurfaceWindow* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int width_;
  int height_;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  bool drawsOnCpu_;
  // Made at the window's client size (rather than a back buffer size of its own), so drawn at the
  // size the window is shown at.
  bool followsWindow_;
  Mat4 world_ = Mat4::Identity();
  Mat4 view_ = Mat4::Identity();
  Mat4 projection_ = Mat4::Identity();
  FixedFunction state_;
  gfx::Ref<SdlTexture> texture_;  // held while bound, as the device keeps it in use
  // For the software renderer, whose own triangle drawing is far too slow for a frame a tick; null
  // where the renderer draws on a graphics card.
  std::unique_ptr<IncrementalFrame> frame_;
  // Where the target changed since the window last took it (all of it at first): an unchanged frame
  // is not handed over again, a changed one with each part that changed.
  DirtyRegion unshown_;
  // Kept from draw to draw so that a primitive allocates nothing once they have grown.
  std::vector<ClipVertex> transformed_;
  std::vector<Triangle> triangles_;
  std::vector<RasterVertex> rasterVertices_;
};

}  // namespace platform
