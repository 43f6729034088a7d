// The graphics object: the one factory that reads the display mode and creates a device per window.
#pragma once

#include <cstdint>

#include "gfx/device.h"
#include "base/native_window.h"
#include "gfx/ref_counted.h"

namespace gfx {

constexpr std::uint32_t kDefaultAdapter = 0;
constexpr std::uint32_t kDeviceTypeHal = 1;
constexpr std::uint32_t kCreateSoftwareVertexProcessing = 0x20;
constexpr std::uint32_t kSwapEffectDiscard = 1;

struct DisplayMode {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t format = 0;
};

struct PresentParameters {
  std::uint32_t backBufferWidth = 0;  // 0: the window's client size
  std::uint32_t backBufferHeight = 0;
  std::uint32_t backBufferFormat = 0;
  std::uint32_t backBufferCount = 0;
  std::uint32_t swapEffect = 0;
  WindowHandle deviceWindow = nullptr;
  bool windowed = false;
};

class Graphics : public RefCounted {
 public:
  virtual bool GetAdapterDisplayMode(std::uint32_t adapter, DisplayMode& mode) = 0;
  // On success *device holds a new device with one reference.
  virtual bool CreateDevice(std::uint32_t adapter, std::uint32_t deviceType, WindowHandle focusWindow,
                            std::uint32_t behaviourFlags, PresentParameters& parameters, Device** device) = 0;
};

}  // namespace gfx
