// The status sign's size and place, and the words it takes from an online title.
#include "app/status_sign.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "app/game_resources.h"
#include "platform/ui/host_window.h"
#include "platform/ui/text_cache.h"

namespace {

// Dark lettering on a yellow board: it stands out from the turf, both robots and the banners.
constexpr SDL_Color kSignText{0, 0, 0, 255};
constexpr SDL_Color kSignFace{255, 214, 64, 255};
constexpr int kSideMargin = 12;

}  // namespace

bool StatusSign::Create(ui::Window* parent, const gfx::PixelRect& over) {
  over_ = over;
  if (!label_.CreateChild({.border = true, .align = ui::TextAlign::kCentre}, {0, 0, 1, 1}, parent, 0)) return false;
  label_.SetColours(kSignText, kSignFace);
  label_.BringWindowToTop();
  return true;
}

void StatusSign::Show(std::string_view text) {
  if (!label_.IsWindow() || (text == Text() && IsShown() == !text.empty())) return;
  label_.SetWindowText(text);
  if (text.empty()) {
    label_.SetVisible(false);
    return;
  }
  const ui::TextCache* cache = label_.Host() != nullptr ? &label_.Host()->Text() : nullptr;
  const SDL_Point size = cache != nullptr ? cache->Measure(text) : SDL_Point{0, 0};
  const int width = std::min(size.x + 2 * kSideMargin, over_.Width());
  // Words too long for one line across the field wrap onto more, with a line to spare for the breaks.
  const int lineWidth = std::max(width - 2 * kSideMargin, 1);
  const int lines = size.x + 2 * kSideMargin <= over_.Width() ? 1 : (size.x + lineWidth - 1) / lineWidth + 1;
  const int height = lines * size.y + 4;
  label_.MoveWindow(over_.left + (over_.Width() - width) / 2, over_.top + (over_.Height() - height) / 2, width, height);
  label_.SetVisible(true);
  label_.BringWindowToTop();
}

std::string OnlineStatusWords(std::string_view title) {
  static const std::regex kOnline(std::string("^") + resources::kAppTitle + " - online, ");
  // The figures of a match under way; what may follow them is news for the player.
  static const std::regex kFigures("^[0-9.]+ ms, rollback [0-9]+(, )?");
  std::string words = std::regex_replace(std::string(title), kOnline, "", std::regex_constants::format_first_only);
  words = std::regex_replace(words, kFigures, "", std::regex_constants::format_first_only);
  if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
  return words;
}
