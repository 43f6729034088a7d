// The graphics object over SDL2: reports the display mode and makes one SdlDevice per window.
#pragma once

#include "gfx/graphics.h"

namespace platform {

class SdlGraphics : public gfx::Graphics {
 public:
  SdlGraphics();
  // Without a video subsystem (software rendering only) there is no display to ask, and the frames'
  // own format is reported instead.
  bool GetAdapterDisplayMode(std::uint32_t adapter, gfx::DisplayMode& mode) override;
  // focusWindow must be a platform::SdlSurfaceWindow; the device draws at its client size unless the
  // parameters name a back-buffer size.
  bool CreateDevice(std::uint32_t adapter, std::uint32_t deviceType, gfx::WindowHandle focusWindow,
                    std::uint32_t behaviourFlags, gfx::PresentParameters& parameters,
                    gfx::Device** device) override;
};

// The creator the game and the simulator hand their GraphicsHost.
gfx::Graphics* CreateSdlGraphics();

}  // namespace platform
