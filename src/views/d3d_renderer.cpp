// Device creation, aspect fitting, the view transform and the frame protocol of a viewport.
#include "views/d3d_renderer.h"

#include <memory>
#include <new>

#include "gfx/texture.h"
#include "gfx/texture_files.h"
#include "base/message_box.h"
#include "base/matrix_math.h"

namespace {

// Runs a rendering device and its textures for one window and maps a rectangle of the world onto
// it. Initialize creates the device, then gives it its starting states and loads the textures.
// SetSize and SetExtents both end in FitAspect, whose visible rectangle feeds the coordinate
// queries and the view matrix. BeginFrame publishes the device and textures in the shared
// RenderContext, where scene nodes look them up, and EndFrame withdraws the device.
constexpr const char* kInitializeCaption = "D3DRenderer::Initialize";

// Truncated towards zero, low byte kept; a value too large for an int gives 0 instead of undefined behaviour.
std::uint32_t ChannelByte(float c) {
  // 0.5 scales to 127.5 and gives 127; 1.5 scales to 382 and wraps to 126, as there is no
  // clamping.
  const double scaled = c * 255.0;
  if (!(scaled > -2147483648.0 && scaled < 2147483648.0)) return 0;
  return static_cast<std::uint32_t>(static_cast<int>(scaled)) & 0xFFu;
}

}  // namespace

D3DRenderer::~D3DRenderer() {
  gfx::SafeRelease(device);
  ReleaseTextures();
}

void D3DRenderer::ReleaseTextures() {
  for (std::unique_ptr<Texture>& entry : textures) {
    // LoadTextures allocates with nothrow, so an entry can be null.
    if (entry == nullptr) continue;
    entry->Release();
    entry.reset();
  }
  textures.clear();
}

bool D3DRenderer::Initialize(gfx::WindowHandle w) {
  if (device != nullptr) {
    device->Reset();
    gfx::SafeRelease(device);
    // The old set belongs to the device just dropped; keeping it would leave textures bound to nothing.
    ReleaseTextures();
  }
  if (!WindowViewport::Initialize(w)) return false;
  if (!CreateDevice(RenderContext::Get().GetGraphics())) return false;
  // This uses the device without a null test, and the textures are built on it, so both steps wait
  // until creation has succeeded.
  SetFixedStates();
  LoadTextures();
  return true;
}

bool D3DRenderer::CreateDevice(gfx::Graphics* graphics) {
  gfx::DisplayMode mode;
  if (graphics == nullptr || !graphics->GetAdapterDisplayMode(gfx::kDefaultAdapter, mode)) {
    report::ShowMessageBox(window, "D3D Creation Failed during GetAdapterDisplayMode", kInitializeCaption,
                           report::kMbOk);
    return false;
  }
  presentParameters = gfx::PresentParameters{};
  presentParameters.windowed = true;
  presentParameters.swapEffect = gfx::kSwapEffectDiscard;
  // A windowed back buffer takes the format of the current desktop mode.
  presentParameters.backBufferFormat = mode.format;
  if (!graphics->CreateDevice(gfx::kDefaultAdapter, gfx::kDeviceTypeHal, window, gfx::kCreateSoftwareVertexProcessing,
                              presentParameters, &device)) {
    // The other methods take a null device to mean that there is none.
    device = nullptr;
    report::ShowMessageBox(window, "D3D Creation Failed during CreateDevice", kInitializeCaption, report::kMbOk);
    return false;
  }
  return true;
}

void D3DRenderer::SetFixedStates() {
  device->SetRenderState(gfx::kRsLighting, 0);
  device->SetRenderState(gfx::kRsShadeMode, gfx::kShadeGouraud);
  // Without a depth test, later drawing lands on top, so the order of Draw calls decides what
  // covers what.
  device->SetRenderState(gfx::kRsZEnable, gfx::kZBufferFalse);
  device->SetRenderState(gfx::kRsCullMode, gfx::kCullNone);
  device->SetRenderState(gfx::kRsPointSpriteEnable, 1);
  const Mat4 identity = Mat4::Identity();
  device->SetTransform(gfx::kTransformProjection, identity);
  device->SetTransform(gfx::kTransformView, identity);
  device->SetTransform(gfx::kTransformWorld, identity);
}

void D3DRenderer::LoadTextures() {
  for (int i = 0; TextureFiles[i] != nullptr; ++i) {
    // A failed texture still takes its slot, so that a node's texture index matches the position
    // in TextureFiles.
    textures.push_back(std::unique_ptr<Texture>(new (std::nothrow) Texture(device, TextureFiles[i])));
  }
}

void D3DRenderer::SetSize(int w, int h) {
  WindowViewport::SetSize(w, h);
  FitAspect();
}

void D3DRenderer::FitAspect() {
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  float rw = requestedExtents.right - requestedExtents.left;
  float rh = requestedExtents.top - requestedExtents.bottom;
  visibleExtents.left = requestedExtents.left;
  visibleExtents.bottom = requestedExtents.bottom;
  // One side grows and neither shrinks, with the lower left corner fixed. In an 800 by 400 window
  // the aspect is 0.5, so a requested 10 by 10 has ratio 1 and becomes 20 by 10.
  if (rh / rw < aspect) {
    rh = aspect * rw;
  } else {
    rw = rh / aspect;
  }
  visibleExtents.right = visibleExtents.left + rw;
  visibleExtents.top = visibleExtents.bottom + rh;
}

void D3DRenderer::SetExtents(float left, float bottom, float right, float top) {
  // The struct lists left, right, bottom, top, unlike the parameters; a swap would still compile.
  requestedExtents = RequestedExtents{left, right, bottom, top};
  FitAspect();
}

void D3DRenderer::SetClearColor(float r, float g, float b) {
  clearColor = (ChannelByte(r) << 16) | (ChannelByte(g) << 8) | ChannelByte(b);
}

void D3DRenderer::GetViewCentre(float& x, float& y) const {
  x = (visibleExtents.right - visibleExtents.left) * 0.5f + visibleExtents.left;
  y = (visibleExtents.top - visibleExtents.bottom) * 0.5f + visibleExtents.bottom;
}

void D3DRenderer::GetVisibleSize(float& w, float& h) const {
  w = visibleExtents.right - visibleExtents.left;
  h = visibleExtents.top - visibleExtents.bottom;
}

// vy counts upward from the bottom edge. With 800 pixels showing 0 to 20, vx 200 gives 5.
void D3DRenderer::PixelToWorld(int vx, int vy, float& wx, float& wy) const {
  wx = (visibleExtents.right - visibleExtents.left) * static_cast<float>(vx) / static_cast<float>(width) +
       visibleExtents.left;
  wy = (visibleExtents.top - visibleExtents.bottom) * static_cast<float>(vy) / static_cast<float>(height) +
       visibleExtents.bottom;
}

void D3DRenderer::BeginFrame() {
  RenderContext& context = RenderContext::Get();
  context.SetCurrentDevice(device);
  context.currentTextures = &textures;
  const WorldRect& v = visibleExtents;
  Mat4 toOrigin;
  Mat4 scale;
  Mat4 toCorner;
  Mat4 view;
  // The projection is the identity, so the view matrix itself must reach the -1 to 1 clip range.
  // With left 0 and right 20, x = 15 scales to 1.5 and shifts to 0.5.
  MatrixTranslation(&toOrigin, -v.left, -v.bottom, 0.0f);
  MatrixScaling(&scale, 2.0f / (v.right - v.left), 2.0f / (v.top - v.bottom), 1.0f);
  MatrixTranslation(&toCorner, -1.0f, -1.0f, 0.0f);
  MatrixMultiply(&view, &toOrigin, &scale);
  MatrixMultiply(&view, &view, &toCorner);
  if (device != nullptr) device->SetTransform(gfx::kTransformView, view);
}

// With no current device, shape nodes skip their state set-up, so drawing belongs before this
// call.
void D3DRenderer::EndFrame() { RenderContext::Get().SetCurrentDevice(nullptr); }
