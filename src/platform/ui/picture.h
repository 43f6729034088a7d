// A static picture: a bitmap or an icon resource shown at its own size, the control resized to fit.
#pragma once

#include <SDL.h>

#include "platform/ui/window.h"

namespace ui {

class Picture : public Window {
 public:
  explicit Picture(unsigned imageId) : imageId_(imageId) {}
  ~Picture() override;

  // Loads the picture and fits the control around it, keeping its top-left corner. Without the
  // picture the control keeps its template size and shows an empty face.
  void LoadAndFit();
  bool HasImage() const { return texture_ != nullptr; }
  int ImageWidth() const { return width_; }
  int ImageHeight() const { return height_; }

  void OnPaint(Painter& painter) override;
  void OnDestroy() override;
  bool IsTransparentToMouse() const override { return true; }

 private:
  void FreeTexture();

  unsigned imageId_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ui
