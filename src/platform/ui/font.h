// The dialog font: the template's face mapped to a sans font found through fontconfig, opened with SDL2_ttf.
#pragma once

#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace ui {

constexpr int kScreenDpi = 96;
// The family every template face is drawn with: the classic dialog faces do not exist here.
constexpr const char* kDialogFontFamily = "DejaVu Sans";

// Pixel height of the em square of a font of this point size.
int PointsToPixels(int points, int dpi = kScreenDpi);

// The file fontconfig picks for family; empty when fontconfig finds nothing.
std::string FindFontFile(std::string_view family);
// Lets go of fontconfig's configuration and caches; the next lookup loads them again.
void ReleaseFontLookup();

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Needs SDL2_ttf started. False, with the font unusable, when no file or no face can be opened.
  bool Open(std::string_view family, int points);
  TTF_Font* Handle() const { return font_; }
  int LineHeight() const;
  // The open font at this many times its size, for a window shown larger or smaller than laid out.
  bool Scale(float factor);

 private:
  TTF_Font* font_ = nullptr;
  int pixels_ = 0;  // the size it was opened at
};

}  // namespace ui
