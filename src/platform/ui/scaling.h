// How a window laid out at its own size lands on a window resized or made full screen: one factor
// for both directions, centred, so it keeps its proportions. At its own size it is the identity.
#pragma once

#include <SDL.h>

namespace ui {

class Scaling {
 public:
  Scaling() = default;
  // The largest factor at which the laid-out size fits the output, centred in it.
  static Scaling Fit(SDL_Point laidOut, SDL_Point output);

  float Factor() const { return factor_; }
  bool IsIdentity() const { return factor_ == 1.0f && offsetX_ == 0 && offsetY_ == 0; }
  // A laid-out coordinate's place on the output. Edges map alike, so rectangles that meet still meet.
  int X(int x) const;
  int Y(int y) const;
  SDL_Rect Rect(const SDL_Rect& laidOut) const;
  // The laid-out pixel an output pixel shows: the inverse of X and Y, points in the margins included
  // (they fall outside the laid-out size).
  SDL_Point ToLaidOut(SDL_Point output) const;
  bool operator==(const Scaling&) const = default;

 private:
  Scaling(float factor, int offsetX, int offsetY) : factor_(factor), offsetX_(offsetX), offsetY_(offsetY) {}

  float factor_ = 1.0f;
  int offsetX_ = 0;
  int offsetY_ = 0;
};

}  // namespace ui
