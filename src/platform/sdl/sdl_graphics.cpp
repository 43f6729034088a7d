// Display mode and device creation for SDL windows.
#include "platform/sdl/sdl_graphics.h"

#include <SDL.h>

#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_surface_window.h"

namespace platform {

// Reports the display mode and makes a device for an SDL window. SDL reads the scale hint as a
// texture is created, so the constructor sets it before CreateDevice can make one.
SdlGraphics::SdlGraphics() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); }

bool SdlGraphics::GetAdapterDisplayMode(std::uint32_t adapter, gfx::DisplayMode& mode) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    // A size of 0 x 0 goes with success here, so callers must not take true to mean a usable size.
    mode = gfx::DisplayMode{0, 0, SDL_PIXELFORMAT_ARGB8888};
    return true;
  }
  SDL_DisplayMode current;
  if (SDL_GetCurrentDisplayMode(static_cast<int>(adapter), &current) != 0) return false;
  mode = gfx::DisplayMode{static_cast<std::uint32_t>(current.w), static_cast<std::uint32_t>(current.h),
                          current.format};
  return true;
}

bool SdlGraphics::CreateDevice(std::uint32_t, std::uint32_t deviceType, gfx::WindowHandle focusWindow, std::uint32_t,
                               gfx::PresentParameters& parameters, gfx::Device** device) {
  // From here on a refusal leaves the caller's pointer null, not stale.
  if (device == nullptr) return false;
  *device = nullptr;
  // A window of another kind becomes null in this cast.
  auto* window = dynamic_cast<SdlSurfaceWindow*>(focusWindow);
  if (deviceType != gfx::kDeviceTypeHal || !gfx::IsWindow(window)) return false;
  const gfx::PixelRect client = window->GetClientRect();
  // Each axis falls back separately: 640 x 0 asked of an 800 x 600 client area gives 640 x 600.
  const int width = parameters.backBufferWidth != 0 ? static_cast<int>(parameters.backBufferWidth) : client.Width();
  const int height =
      parameters.backBufferHeight != 0 ? static_cast<int>(parameters.backBufferHeight) : client.Height();
  *device = SdlDevice::Create(window, width, height);
  return *device != nullptr;
}

gfx::Graphics* CreateSdlGraphics() { return new SdlGraphics(); }

}  // namespace platform
