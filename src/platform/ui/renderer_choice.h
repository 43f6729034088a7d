// Which SDL renderer a top-level window gets: OpenGL where a graphics card draws it, else SDL's software one.
#pragma once

#include <SDL.h>

namespace ui {

// Making an OpenGL context just to ask who draws it costs a good part of a second when Mesa's CPU
// drivers answer, so the answer is found once per display and kept for every later window.
class RendererChoice {
 public:
  // A renderer for window, or null when SDL can make none.
  SDL_Renderer* CreateFor(SDL_Window* window);
  // The display is closed: the next one may have other drivers.
  void Forget();

 private:
  enum class OpenGl { kUnknown, kHardware, kEmulated };

  SDL_Renderer* CreateSoftware(SDL_Window* window);

  OpenGl openGl_ = OpenGl::kUnknown;
  bool framebufferHintSet_ = false;
};

}  // namespace ui
