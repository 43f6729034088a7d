// SDL2 device: CPU transforms, clipped triangles, point squares, texture-stage and blending rules.
#include "platform/sdl/sdl_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <malloc.h>
#include <optional>
#include <string>

#include "platform/png/png_cache.h"
#include "platform/sdl/sdl_target.h"
#include "base/matrix_math.h"

namespace platform {
namespace {

constexpr float kMaxPointSize = 1024.0f;

float Channel(gfx::Color color, int shift) { return static_cast<float>((color >> shift) & 0xFFu); }

Uint8 ChannelByte(float c) { return static_cast<Uint8>(std::clamp(c, 0.0f, 255.0f) + 0.5f); }

}  // namespace

gfx::Ref<SdlDevice> SdlDevice::Create(SdlSurfaceWindow* window, int width, int height) {
  if (window == nullptr || window->Renderer() == nullptr || width <= 0 || height <= 0) return nullptr;
  const gfx::PixelRect client = window->GetClientRect();
  const bool followsWindow = width == client.Width() && height == client.Height();
  gfx::Ref<SdlDevice> device(new SdlDevice(window, width, height, IsSoftwareRenderer(window->Renderer()), followsWindow));
  const SDL_Point size = followsWindow ? window->FrameSize() : SDL_Point{width, height};
  if (device->MakeTarget(size.x, size.y) || device->MakeTarget(width, height)) return device;
  return nullptr;
}

SdlDevice::SdlDevice(SdlSurfaceWindow* window, int width, int height, bool drawsOnCpu, bool followsWindow)
    : window_(window),
      renderer_(window->Renderer()),
      width_(width),
      height_(height),
      drawsOnCpu_(drawsOnCpu),
      followsWindow_(followsWindow) {}

// The old target goes (after the window lets go of it): a frame once shown full screen leaves no
// full-size copy behind.
bool SdlDevice::MakeTarget(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target == nullptr) return false;
  // The window copies the frame as it is; it is an opaque picture, not a layer.
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  if (target_ != nullptr) {
    window_->ForgetFrame(target_);
    SDL_DestroyTexture(target_);
    // The allocator keeps the freed pixels for later otherwise: after full screen the game would
    // go on holding a full-screen frame's worth of memory in the window.
    malloc_trim(0);
  }
  target_ = target;
  targetWidth_ = width;
  targetHeight_ = height;
  frame_.reset();
  if (drawsOnCpu_) frame_ = std::make_unique<IncrementalFrame>(width, height);
  unshown_.Clear();
  unshown_.Add({0, 0, width, height});
  return true;
}

void SdlDevice::FollowFrameSize() {
  if (!followsWindow_) return;
  const SDL_Point size = window_->FrameSize();
  if (size.x == targetWidth_ && size.y == targetHeight_) return;
  // Where no target of the new size can be made, the old one goes on, stretched by the window.
  MakeTarget(size.x, size.y);
}

SdlDevice::~SdlDevice() {
  texture_.reset();
  if (target_ == nullptr) return;
  window_->ForgetFrame(target_);
  SDL_DestroyTexture(target_);
}

struct SdlDevice::StateSetter {
  FixedFunction& state;
  void operator()(gfx::ShadeMode m) const { state.shadeMode = m; }
  void operator()(gfx::FillMode m) const { state.fillMode = m; }
  void operator()(gfx::AlphaBlend s) const { state.alphaBlend = s.on; }
  void operator()(gfx::PointSprites s) const { state.pointSprite = s.on; }
  void operator()(gfx::PointSize s) const {
    state.pointSize = std::isfinite(s.pixels) ? std::clamp(s.pixels, 1.0f, kMaxPointSize) : 1.0f;
  }
  void operator()(gfx::Lighting) const {}
  void operator()(gfx::DepthTest) const {}
  void operator()(gfx::BackFaceCulling) const {}
  void operator()(gfx::SourceBlend) const {}
  void operator()(gfx::DestinationBlend) const {}
};

bool SdlDevice::SetRenderState(const gfx::RenderState& state) {
  std::visit(StateSetter{state_}, state);
  return true;
}

bool SdlDevice::SetTransform(gfx::TransformSlot slot, const Mat4& matrix) {
  switch (slot) {
    case gfx::TransformSlot::World: world_ = matrix; return true;
    case gfx::TransformSlot::View: view_ = matrix; return true;
    case gfx::TransformSlot::Projection: projection_ = matrix; return true;
  }
  return false;
}

bool SdlDevice::SetVertexLayout(gfx::VertexLayout layout) {
  return layout == gfx::VertexLayout::PositionColourTwoTexCoords;
}

bool SdlDevice::SetTextureOp(std::uint32_t stage, gfx::TextureChannel channel, gfx::TextureOp op) {
  if (stage != 0) return true;
  (channel == gfx::TextureChannel::Colour ? state_.colorOp : state_.alphaOp) = op;
  return true;
}

bool SdlDevice::SetTexture(std::uint32_t stage, gfx::DeviceTexture* texture) {
  if (stage != 0) return true;
  auto* ours = dynamic_cast<SdlTexture*>(texture);
  texture_ = gfx::Ref<SdlTexture>(ours);
  return texture == nullptr || ours != nullptr;
}

SDL_Texture* SdlDevice::BoundHandle() const { return texture_ != nullptr ? texture_->Handle() : nullptr; }

ClipVertex SdlDevice::ToClipSpace(const gfx::Vertex& in, const Mat4& worldViewProjection) const {
  const Vec3 position{in.x, in.y, in.z};
  Vec3 ndc = TransformPoint(position, worldViewProjection);
  ClipVertex out{ndc.x, ndc.y, ndc.z, Channel(in.color, 16), Channel(in.color, 8), Channel(in.color, 0),
                 Channel(in.color, 24), in.tu0, in.tv0};
  if (texture_ != nullptr) {
    // A stage that selects the texture makes the vertex colour (or alpha) irrelevant: white leaves the
    // texture's own value untouched when SDL modulates.
    if (state_.colorOp == gfx::TextureOp::SelectTexture) out.r = out.g = out.b = 255.0f;
    if (state_.alphaOp == gfx::TextureOp::SelectTexture) out.a = 255.0f;
  } else if (!state_.alphaBlend) {
    // The game's colours carry alpha 0; unblended, a pixel is simply its colour.
    out.a = 255.0f;
  }
  return out;
}

SDL_Color SdlDevice::ColorOf(const ClipVertex& v) const {
  return SDL_Color{ChannelByte(v.r), ChannelByte(v.g), ChannelByte(v.b), ChannelByte(v.a)};
}

SDL_Vertex SdlDevice::ToTargetPixels(const ClipVertex& v) const {
  SDL_Vertex out;
  out.position.x = (v.x + 1.0f) * 0.5f * static_cast<float>(targetWidth_);
  out.position.y = (1.0f - v.y) * 0.5f * static_cast<float>(targetHeight_);
  out.color = ColorOf(v);
  out.tex_coord.x = v.u;
  out.tex_coord.y = v.v;
  return out;
}

void SdlDevice::ApplyBlendMode() const {
  const SDL_BlendMode mode = state_.alphaBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  if (texture_ != nullptr) SDL_SetTextureBlendMode(texture_->Handle(), mode);
}

bool SdlDevice::DrawPrimitives(gfx::Primitive kind, std::uint32_t count, const gfx::Vertex* vertices) {
  const std::uint32_t vertexCount = gfx::VertexCountOf(kind, count);
  if (vertices == nullptr || vertexCount == 0) return false;
  Mat4 worldViewProjection = Multiply(world_, view_);
  worldViewProjection = Multiply(worldViewProjection, projection_);
  transformed_.resize(vertexCount);
  for (std::uint32_t i = 0; i < vertexCount; ++i) transformed_[i] = ToClipSpace(vertices[i], worldViewProjection);

  // Our rasteriser draws into memory; only SDL's own drawing needs the target and its blend modes.
  std::optional<TargetScope> scope;
  if (frame_ == nullptr) {
    scope.emplace(renderer_, target_);
    ApplyBlendMode();
  }
  triangles_.clear();
  if (kind == gfx::Primitive::PointList) {
    DrawPoints(transformed_);
    return true;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::array<std::uint32_t, 3> index = TriangleIndices(kind, i);
    Triangle t{transformed_[index[0]], transformed_[index[1]], transformed_[index[2]]};
    if (state_.shadeMode == gfx::ShadeMode::Flat) {
      for (ClipVertex& v : t) {
        v.r = t[0].r;
        v.g = t[0].g;
        v.b = t[0].b;
        v.a = t[0].a;
      }
    }
    ClipTriangle(t, triangles_);
  }
  switch (state_.fillMode) {
    case gfx::FillMode::Wireframe: DrawWireframe(triangles_); break;
    case gfx::FillMode::Point: DrawVertexDots(triangles_); break;
    case gfx::FillMode::Solid: DrawTriangles(triangles_); break;
  }
  return true;
}

RasterVertex SdlDevice::ToRasterVertex(const ClipVertex& v) const {
  const SDL_Vertex p = ToTargetPixels(v);
  return {p.position.x, p.position.y, 0.0f, std::clamp(v.r, 0.0f, 255.0f), std::clamp(v.g, 0.0f, 255.0f),
          std::clamp(v.b, 0.0f, 255.0f), std::clamp(v.a, 0.0f, 255.0f), v.u, v.v};
}

void SdlDevice::RasteriseTriangles(const std::vector<Triangle>& triangles) {
  // The field view's flash is such a picture, over the whole view on every frame.
  if (texture_ != nullptr && texture_->Invisible() && state_.alphaBlend) return;
  rasterVertices_.clear();
  for (const Triangle& t : triangles) {
    for (const ClipVertex& corner : t) rasterVertices_.push_back(ToRasterVertex(corner));
  }
  // A texture without a CPU picture (made for another renderer) has no texels here: the colour stands alone.
  std::shared_ptr<const CpuPicture> picture = texture_ != nullptr ? texture_->Picture() : nullptr;
  frame_->AddTriangles(rasterVertices_, std::move(picture), state_.alphaBlend);
}

void SdlDevice::DrawTriangles(std::vector<Triangle>& triangles) {
  if (frame_ != nullptr) {
    RasteriseTriangles(triangles);
    return;
  }
  // Colours are interpolated the same way as texels, so an untextured triangle counts as a 256-texel one.
  const int interpolatedRange = texture_ != nullptr ? std::max({texture_->Width(), texture_->Height(), 256}) : 256;
  SplitForRasteriser(triangles, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_),
                     interpolatedRange);
  // One triangle a call: handed several, the software renderer pairs neighbours into rectangles and
  // drops some of them.
  for (const Triangle& t : triangles) {
    const SDL_Vertex corners[3] = {ToTargetPixels(t[0]), ToTargetPixels(t[1]), ToTargetPixels(t[2])};
    SDL_RenderGeometry(renderer_, BoundHandle(), corners, 3, nullptr, 0);
  }
}

void SdlDevice::DrawWireframe(const std::vector<Triangle>& triangles) {
  rasterVertices_.clear();
  for (const Triangle& t : triangles) {
    for (int i = 0; i < 3; ++i) {
      const ClipVertex& fromVertex = t[static_cast<std::size_t>(i)];
      const ClipVertex& toVertex = t[static_cast<std::size_t>((i + 1) % 3)];
      if (frame_ != nullptr) {
        rasterVertices_.push_back(ToRasterVertex(fromVertex));
        rasterVertices_.push_back(ToRasterVertex(toVertex));
        continue;
      }
      const SDL_Vertex from = ToTargetPixels(fromVertex);
      const SDL_Vertex to = ToTargetPixels(toVertex);
      SDL_SetRenderDrawColor(renderer_, from.color.r, from.color.g, from.color.b, from.color.a);
      SDL_RenderDrawLineF(renderer_, from.position.x, from.position.y, to.position.x, to.position.y);
    }
  }
  if (frame_ != nullptr) frame_->AddLines(rasterVertices_, state_.alphaBlend);
}

void SdlDevice::DrawVertexDots(const std::vector<Triangle>& triangles) {
  rasterVertices_.clear();
  for (const Triangle& t : triangles) {
    for (const ClipVertex& v : t) {
      if (frame_ != nullptr) {
        rasterVertices_.push_back(ToRasterVertex(v));
        continue;
      }
      const SDL_Vertex p = ToTargetPixels(v);
      SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, p.color.a);
      SDL_RenderDrawPointF(renderer_, p.position.x, p.position.y);
    }
  }
  if (frame_ != nullptr) frame_->AddDots(rasterVertices_, state_.alphaBlend);
}

// A point is a square of pointSize laid-out pixels, so it grows with a scaled frame; as a sprite it
// carries the whole texture, top row up.
void SdlDevice::DrawPoints(const std::vector<ClipVertex>& points) {
  const bool sprite = state_.pointSprite && texture_ != nullptr;
  const float halfX = state_.pointSize / static_cast<float>(width_);
  const float halfY = state_.pointSize / static_cast<float>(height_);
  std::vector<Triangle>& squares = triangles_;
  for (const ClipVertex& point : points) {
    if (!IsInDepthRange(point)) continue;
    std::array<ClipVertex, 4> corner;
    const float sides[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};  // from the top left, clockwise
    for (std::size_t i = 0; i < 4; ++i) {
      corner[i] = point;
      corner[i].x += sides[i][0] * halfX;
      corner[i].y += sides[i][1] * halfY;
      if (sprite) {
        corner[i].u = sides[i][0] > 0 ? 1.0f : 0.0f;
        corner[i].v = sides[i][1] > 0 ? 0.0f : 1.0f;
      }
    }
    ClipTriangle({corner[0], corner[1], corner[2]}, squares);
    ClipTriangle({corner[0], corner[2], corner[3]}, squares);
  }
  DrawTriangles(squares);
}

bool SdlDevice::ClearTarget(gfx::Color color) {
  FollowFrameSize();
  if (frame_ != nullptr) {
    frame_->Clear(0xFF000000u | (color & 0x00FFFFFFu));
    return true;
  }
  const TargetScope scope(renderer_, target_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                         static_cast<Uint8>(color), SDL_ALPHA_OPAQUE);
  return SDL_RenderClear(renderer_) == 0;
}

bool SdlDevice::BeginScene() { return true; }

bool SdlDevice::EndScene() { return UploadFrame() && SDL_RenderFlush(renderer_) == 0; }

bool SdlDevice::Present() {
  UploadFrame();
  if (frame_ == nullptr) {
    window_->ShowFrame(target_, {0, 0, targetWidth_, targetHeight_});
    return true;
  }
  // Two robots at opposite ends change two small parts, not the whole view between them. An unchanged
  // frame is not handed over at all: the window would only compose the very same pixels again.
  for (const gfx::PixelRect& r : unshown_.Rects()) window_->ShowFrame(target_, r);
  unshown_.Clear();
  return true;
}

bool SdlDevice::UploadFrame() {
  if (frame_ == nullptr) return true;
  bool uploaded = true;
  // The target holds the frame; only what changed is drawn and copied into it: nothing, when nothing
  // was drawn since the last upload (as when Present follows EndScene).
  const auto upload = [&](const gfx::PixelRect& r, const std::uint32_t* pixels, int pitch) {
    const SDL_Rect rect{r.left, r.top, r.Width(), r.Height()};
    uploaded = SDL_UpdateTexture(target_, &rect, pixels, pitch * 4) == 0 && uploaded;
  };
  for (const gfx::PixelRect& r : frame_->Finish(upload)) unshown_.Add(r);
  return uploaded;
}

void SdlDevice::DrawNextFrameWhole() {
  if (frame_ != nullptr) frame_->ForgetLastFrame();
}

// The target survives anything a reset would recover from, so there is nothing to rebuild.
bool SdlDevice::Reset() { return true; }

gfx::Ref<gfx::DeviceTexture> SdlDevice::CreateTextureFromFile(const char* path) {
  if (path == nullptr) return nullptr;
  std::string error;
  const std::shared_ptr<const CpuPicture> picture = DecodePngFileShared(path, error);
  if (!picture) {
    // A texture that fails to load is not reported to the player; SDL_LOG_PRIORITY debug shows why.
    SDL_LogDebug(SDL_LOG_CATEGORY_RENDER, "texture not loaded: %s", error.c_str());
    return nullptr;
  }
  return SdlTexture::Create(renderer_, picture);
}

bool SdlDevice::ReadFrame(RgbaImage& out) {
  return UploadFrame() && ReadTargetPixels(renderer_, target_, targetWidth_, targetHeight_, out);
}

}  // namespace platform
