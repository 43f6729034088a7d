// The graphics object over SDL2: reports the display mode and makes one SdlDevice per window.
#pragma once

#include "gfx/graphics.h"

namespace platform {

class SdlGraphics : public gfx::Graphics {
 public:
  SdlGraphics();
  // Without a video subsystem (software rendering only) there is no display to ask, and the frames'
  // own format is reported instead.
  bool GetDisplayMode(gfx::DisplayMode& mode) override;
  // window must be a platform::SdlSurfaceWindow; the device draws at its client size unless the
  // parameters name a back-buffer size.
  gfx::Ref<gfx::Device> CreateDevice(gfx::WindowHandle window, gfx::PresentParameters& parameters) override;
};

// The creator the game and the simulator hand their GraphicsHost.
gfx::Ref<gfx::Graphics> CreateSdlGraphics();

}  // namespace platform
