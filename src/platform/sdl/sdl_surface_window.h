// A window an SDL device can draw for: it names the renderer that composes it and takes finished frames.
#pragma once

#include <SDL.h>

#include "base/native_window.h"

namespace platform {

class SdlSurfaceWindow : public gfx::NativeWindow {
 public:
  // The renderer of the top-level window (or of an offscreen surface) that composes this window.
  virtual SDL_Renderer* Renderer() const = 0;
  // The size the window's frames are shown at, in the display's pixels: its client size, unless its
  // top-level window is shown larger or smaller than it was laid out. A device draws at this size,
  // so the frame reaches the display without being stretched.
  virtual SDL_Point FrameSize() const {
    const gfx::PixelRect client = GetClientRect();
    return {client.Width(), client.Height()};
  }
  // A device hands over its finished frame; the window shows it until the next one. changed is where
  // it differs from the frame handed over before, in frame pixels (all of it for a frame not shown yet);
  // a frame changed in several parts is handed over once for each.
  virtual void ShowFrame(SDL_Texture* frame, const gfx::PixelRect& changed) = 0;
  // The device that drew into frame is going away; the window must stop using it.
  virtual void ForgetFrame(SDL_Texture* frame) = 0;
};

}  // namespace platform
