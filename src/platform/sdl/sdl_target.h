// Switching a shared renderer's target for one operation, and reading a target back as RGBA.
#pragma once

#include <SDL.h>

#include "gfx/rgba_image.h"

namespace platform {

// Makes target current (null: the renderer's own output) and puts back what was current before, since
// several devices and their window share one renderer.
class TargetScope {
 public:
  TargetScope(SDL_Renderer* renderer, SDL_Texture* target);
  ~TargetScope();
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* previous_;
};

// True for SDL's software renderer (over a window or a plain surface), which draws on the CPU.
bool IsSoftwareRenderer(SDL_Renderer* renderer);

// Reads width x height pixels of target, made opaque: a finished frame has no alpha of its own.
bool ReadTargetPixels(SDL_Renderer* renderer, SDL_Texture* target, int width, int height, RgbaImage& out);

}  // namespace platform
