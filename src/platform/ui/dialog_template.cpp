// Dialog unit conversion.
#include "platform/ui/dialog_template.h"

#include <cmath>

namespace ui {
namespace {

int Scale(int units, int baseUnit, int divisor) {
  // Halves round away from zero: 7 units across are 7 * 6 / 4 = 10.5, so 11 pixels.
  return static_cast<int>(std::lround(static_cast<double>(units) * baseUnit / divisor));
}

}  // namespace

int DialogUnitsToPixelsX(int units) { return Scale(units, kBaseUnitX, 4); }

int DialogUnitsToPixelsY(int units) { return Scale(units, kBaseUnitY, 8); }

gfx::PixelRect DialogUnitsToPixels(const DialogUnitRect& rect) {
  const int left = DialogUnitsToPixelsX(rect.x);
  const int top = DialogUnitsToPixelsY(rect.y);
  // With x and width both 1, each becomes 2 and the right edge is 4; converting 2 units at once
  // would give 3.
  return {left, top, left + DialogUnitsToPixelsX(rect.width), top + DialogUnitsToPixelsY(rect.height)};
}

}  // namespace ui
