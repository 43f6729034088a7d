// The renderer choice: an OpenGL probe once per display, skipped where no graphics device exists at all.
#include "platform/ui/renderer_choice.h"

#include <unistd.h>

#include <string>

namespace ui {
namespace {

// True when an OpenGL renderer is drawn by the CPU after all (Mesa's llvmpipe or softpipe, as on a
// machine without a graphics card or under Xvfb). Our own software path is several times faster there.
bool IsEmulatedGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  const std::string text(reinterpret_cast<const char*>(name));
  return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
         text.find("Software Rasterizer") != std::string::npos;
}

// Every GPU driver on Linux talks to the card through one of these device nodes (DRM, NVIDIA's own
// driver, WSL's GPU bridge). Without any of them OpenGL can only be one of Mesa's CPU drivers.
bool HasGraphicsDevice() {
  for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}) {
    if (access(node, F_OK) == 0) return true;
  }
  return false;
}

}  // namespace

SDL_Renderer* RendererChoice::CreateFor(SDL_Window* window) {
  constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  // No vsync: presenting must never hold up the 25 ms timer.
  // A renderer the player chose with SDL_RENDER_DRIVER is kept whatever it is.
  if (SDL_getenv("SDL_RENDER_DRIVER") != nullptr) {
    SDL_Renderer* chosen = SDL_CreateRenderer(window, -1, kAccelerated);
    return chosen != nullptr ? chosen : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (openGl_ == OpenGl::kUnknown && !HasGraphicsDevice()) openGl_ = OpenGl::kEmulated;
  if (openGl_ != OpenGl::kEmulated) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kAccelerated);
    if (renderer != nullptr && openGl_ == OpenGl::kUnknown) {
      openGl_ = IsEmulatedGl(renderer) ? OpenGl::kEmulated : OpenGl::kHardware;
    }
    if (renderer != nullptr && openGl_ == OpenGl::kHardware) return renderer;
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  }
  return CreateSoftware(window);
}

SDL_Renderer* RendererChoice::CreateSoftware(SDL_Window* window) {
  // SDL would otherwise show the software renderer's pixels through an OpenGL texture, which on an
  // emulated OpenGL loads the whole CPU driver for a copy the X server does by itself.
  if (openGl_ == OpenGl::kEmulated && SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    framebufferHintSet_ = true;
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

void RendererChoice::Forget() {
  openGl_ = OpenGl::kUnknown;
  if (framebufferHintSet_) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  framebufferHintSet_ = false;
}

}  // namespace ui
