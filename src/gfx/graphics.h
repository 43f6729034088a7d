// The graphics object: the one factory that reads the display mode and creates a device per window.
#pragma once

#include <cstdint>

#include "gfx/device.h"
#include "base/native_window.h"
#include "gfx/ref_counted.h"

namespace gfx {

struct DisplayMode {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t format = 0;  // the platform's pixel format
};

// What a new device draws into.
struct PresentParameters {
  std::uint32_t backBufferWidth = 0;  // 0: the window's client size
  std::uint32_t backBufferHeight = 0;
  std::uint32_t backBufferFormat = 0;
  WindowHandle deviceWindow = nullptr;
  bool windowed = false;
};

class Graphics : public RefCounted {
 public:
  // The main display's mode; false when it cannot be read.
  virtual bool GetDisplayMode(DisplayMode& mode) = 0;
  // A new device drawing on window; null on failure.
  virtual Ref<Device> CreateDevice(WindowHandle window, PresentParameters& parameters) = 0;
};

}  // namespace gfx
