// Dialog templates as data: controls laid out in dialog units, turned into pixels at 96 DPI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/native_window.h"
#include "platform/ui/styles.h"

namespace ui {

// Base units of the 8-point dialog font at 96 DPI: a dialog unit is a quarter of the average
// character width horizontally and an eighth of its height vertically.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

struct DialogUnitRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Each value is converted on its own, as the dialog manager does.
gfx::PixelRect DialogUnitsToPixels(const DialogUnitRect& rect);

enum class ControlKind {
  kPushButton,
  kDefaultPushButton,
  kAutoCheckBox,
  kGroupBox,
  kStaticText,  // set as its style's align says
  kBitmap,      // a picture resource shown at its own size
  kIcon,        // an icon resource shown at its own size
  kSlider,      // a horizontal slider, 0 to 100 until told otherwise
};

struct ControlTemplate {
  int id = -1;  // -1: a control nobody refers to
  ControlKind kind = ControlKind::kStaticText;
  std::string text;
  DialogUnitRect rect;
  WindowStyle style;  // every control is made visible
  unsigned imageId = 0;  // the picture of a kBitmap or kIcon control
};

struct DialogTemplate {
  unsigned id = 0;
  std::string caption;
  int width = 0;  // dialog units
  int height = 0;
  WindowStyle style;
  std::string fontFace;
  int fontPoints = 8;
  std::vector<ControlTemplate> controls;
};

}  // namespace ui
