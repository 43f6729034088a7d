// Font lookup through fontconfig and opening through SDL2_ttf.
#include "platform/ui/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace ui {

// Dividing by 72.0 keeps the fraction for rounding: 8 points at 96 DPI are 10.67, so 11 pixels.
int PointsToPixels(int points, int dpi) { return static_cast<int>(std::lround(points * dpi / 72.0)); }

std::string FindFontFile(std::string_view family) {
  if (FcInit() == FcFalse) return {};
  const std::string name(family);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (pattern == nullptr) return {};
  // Fontconfig needs both substitutions before the match; they add the configured aliases and fill
  // in the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The match is the closest font, so a family that is not installed usually still yields a file,
  // of another face.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The path points into match's own memory and must be copied before the pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

void ReleaseFontLookup() { FcFini(); }

bool DialogFontAvailable() {
  Font font;
  return font.Open(kDialogFontFamily, kDialogFontPixels);
}

Font::~Font() {
  // Once SDL2_ttf has been shut down its fonts must not be closed, so a Font that outlives it
  // leaves the handle alone.
  if (font_ != nullptr && TTF_WasInit() != 0) TTF_CloseFont(font_);
}

bool Font::Open(std::string_view family, int pixels) {
  const std::string file = FindFontFile(family);
  if (file.empty()) return false;
  // SDL2_ttf sizes are points at 72 DPI, that is pixels.
  pixels_ = pixels;
  font_ = TTF_OpenFont(file.c_str(), pixels_);
  if (font_ != nullptr) TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
  return font_ != nullptr;
}

bool Font::Scale(float factor) {
  if (font_ == nullptr) return false;
  // The factor applies to the opening size, so calls do not pile up: from 10 pixels, 1.5 gives 15
  // and a later 2 gives 20.
  return TTF_SetFontSize(font_, std::max(1, static_cast<int>(std::lround(pixels_ * factor)))) == 0;
}

int Font::LineHeight() const { return font_ != nullptr ? TTF_FontLineSkip(font_) : 0; }

}  // namespace ui
