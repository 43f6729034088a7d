// Display mode and device creation for SDL windows.
#include "platform/sdl/sdl_graphics.h"

#include <SDL.h>

#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_surface_window.h"

namespace platform {

// SDL reads this hint when a texture is created, so it is set before this object makes a device:
// device targets set no scale mode themselves and take linear filtering from here.
SdlGraphics::SdlGraphics() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); }

bool SdlGraphics::GetDisplayMode(gfx::DisplayMode& mode) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    mode = gfx::DisplayMode{0, 0, SDL_PIXELFORMAT_ARGB8888};
    return true;
  }
  SDL_DisplayMode current;
  // Asks the first display only; on failure mode keeps the caller's values.
  if (SDL_GetCurrentDisplayMode(0, &current) != 0) return false;
  mode = gfx::DisplayMode{static_cast<std::uint32_t>(current.w), static_cast<std::uint32_t>(current.h),
                          current.format};
  return true;
}

gfx::Ref<gfx::Device> SdlGraphics::CreateDevice(gfx::WindowHandle target, gfx::PresentParameters& parameters) {
  auto* window = dynamic_cast<SdlSurfaceWindow*>(target);
  if (!gfx::IsWindow(window)) return nullptr;
  const gfx::PixelRect client = window->GetClientRect();
  // Each axis falls back on its own: for a 640 x 480 client, a back buffer of 800 x 0 gives 800 x
  // 480, which differs from the client, so the device stops following the window's frame size.
  const int width = parameters.backBufferWidth != 0 ? static_cast<int>(parameters.backBufferWidth) : client.Width();
  const int height =
      parameters.backBufferHeight != 0 ? static_cast<int>(parameters.backBufferHeight) : client.Height();
  return SdlDevice::Create(window, width, height);
}

gfx::Ref<gfx::Graphics> CreateSdlGraphics() { return gfx::MakeRef<SdlGraphics>(); }

}  // namespace platform
