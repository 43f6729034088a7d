// Fitting, and mapping both ways.
#include "platform/ui/scaling.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Fits a laid-out size into an output with one factor and centres it, then maps coordinates both
// ways. For 400x300 on 1000x600 the factor is min(2.5, 2) = 2 and the offsets are 100 and 0. Equal
// or non-positive sizes give the identity.
Scaling Scaling::Fit(SDL_Point laidOut, SDL_Point output) {
  if (laidOut.x <= 0 || laidOut.y <= 0 || output.x <= 0 || output.y <= 0) return {};
  if (laidOut.x == output.x && laidOut.y == output.y) return {};
  const float factor = std::min(static_cast<float>(output.x) / static_cast<float>(laidOut.x),
                                static_cast<float>(output.y) / static_cast<float>(laidOut.y));
  const auto scaled = [factor](int length) { return static_cast<int>(std::lround(length * factor)); };
  return Scaling(factor, (output.x - scaled(laidOut.x)) / 2, (output.y - scaled(laidOut.y)) / 2);
}

int Scaling::X(int x) const { return offsetX_ + static_cast<int>(std::lround(x * factor_)); }

int Scaling::Y(int y) const { return offsetY_ + static_cast<int>(std::lround(y * factor_)); }

SDL_Rect Scaling::Rect(const SDL_Rect& laidOut) const {
  const int left = X(laidOut.x);
  const int top = Y(laidOut.y);
  // The size is the difference of mapped edges. At factor 1.5 and no offset, x 1 and width 1 give
  // 2 to 3, where a right-hand neighbour starts; rounding the width alone would give 2 and overlap
  // it.
  return {left, top, X(laidOut.x + laidOut.w) - left, Y(laidOut.y + laidOut.h) - top};
}

SDL_Point Scaling::ToLaidOut(SDL_Point output) const {
  if (IsIdentity()) return output;
  // The laid-out pixel whose mapped span holds the output pixel.
  const auto back = [this](int p, int offset, int (Scaling::*map)(int) const) {
    int laid = static_cast<int>(std::floor((p - offset) / factor_));
    // X and Y round, so the floor can be one short: at factor 1.25, pixel 1 gives 0, yet 1 maps to
    // 1.
    if ((this->*map)(laid + 1) <= p) ++laid;
    if ((this->*map)(laid) > p) --laid;
    return laid;
  };
  return {back(output.x, offsetX_, &Scaling::X), back(output.y, offsetY_, &Scaling::Y)};
}

}  // namespace ui
