// The dialog font: the template's face mapped to a sans font found through fontconfig, opened with SDL2_ttf.
#pragma once

#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace ui {

constexpr int kScreenDpi = 96;
// The face every template's font is drawn with: the classic dialog faces do not exist here. Their
// 8 points are 11 pixels; this narrower face at 10 pixels has the same 8-pixel capitals, and every
// text of the game's templates fits its control with it (a test measures each one).
constexpr const char* kDialogFontFamily = "DejaVu Sans Condensed";
constexpr int kDialogFontPixels = 10;

// Pixel height of the em square of a font of this point size.
int PointsToPixels(int points, int dpi = kScreenDpi);

// The file fontconfig picks for family; empty when fontconfig finds nothing.
std::string FindFontFile(std::string_view family);
// Lets go of fontconfig's configuration and caches; the next lookup loads them again.
void ReleaseFontLookup();
// Whether the dialogs' font can be found and opened (SDL2_ttf must be started); without it every
// text of the dialogs stays blank.
bool DialogFontAvailable();

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Needs SDL2_ttf started. False, with the font unusable, when no file or no face can be opened.
  bool Open(std::string_view family, int pixels);
  TTF_Font* Handle() const { return font_; }
  int LineHeight() const;
  // The open font at this many times its size, for a window shown larger or smaller than laid out.
  bool Scale(float factor);

 private:
  TTF_Font* font_ = nullptr;
  int pixels_ = 0;  // the size it was opened at
};

}  // namespace ui
