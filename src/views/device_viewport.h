// The device-backed viewport: its own device, the shown world rectangle and the frame protocol.
#pragma once

#include <cstdint>

#include "gfx/device.h"
#include "gfx/graphics.h"
#include "gfx/graphics_host.h"
#include "gfx/texture.h"
#include "base/matrix_stack.h"
#include "views/window_viewport.h"

// The rectangle last asked for, in the order SetExtents' caller thinks of it.
struct RequestedExtents {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
};

// A world rectangle, y upwards.
struct WorldRect {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
};

// Creates its device on a window, keeps the world rectangle it shows fitted to the window's shape and
// runs the frame protocol; DrawScene, the scene itself, belongs to a subclass.
class DeviceViewport : public WindowViewport {
 public:
  DeviceViewport() = default;
  DeviceViewport(const DeviceViewport&) = delete;
  DeviceViewport& operator=(const DeviceViewport&) = delete;
  // The device goes first, then every loaded texture, in set order.
  ~DeviceViewport() override;

  bool IsInitialized() override { return device != nullptr; }
  bool Initialize(gfx::WindowHandle w) override;
  void SetSize(int w, int h) override;
  void BeginFrame() override;
  // A frame leaves nothing behind: what it drew with was handed down, not made current.
  void EndFrame() override {}

  // Channels truncated to bytes, alpha 0.
  void SetClearColor(float r, float g, float b);
  void SetExtents(float left, float bottom, float right, float top);
  void GetViewCentre(float& x, float& y) const;
  void GetVisibleSize(float& w, float& h) const;
  // Viewport pixels (as WindowToViewport gives them) to world units.
  void PixelToWorld(int vx, int vy, float& wx, float& wy) const;
  // Appends one entry per name of TextureFiles; a failed load keeps its entry, without a texture.
  void LoadTextures();

  RequestedExtents requestedExtents;
  WorldRect visibleExtents;
  gfx::PresentParameters presentParameters;
  gfx::Ref<gfx::Device> device;
  gfx::Color clearColor = 0;
  TextureList textures;
  // What makes the device and hears of missing pictures; set before Initialize. Not owned.
  GraphicsHost* graphicsHost = nullptr;
  // The transforms of this view's frames; the identity between frames.
  MatrixStack transforms;

 private:
  // Grows the requested rectangle to the window's aspect ratio, keeping its lower-left corner: the view
  // shows more of the world rather than letterboxing it or stretching it.
  void FitAspect();
  bool CreateDevice(gfx::Graphics* graphics);
  void SetFixedStates();
  void ReleaseTextures();
};
