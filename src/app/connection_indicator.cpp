// The board's words and colours, and its size from its words.
#include "app/connection_indicator.h"

#include <algorithm>

#include "net/clock_sync.h"
#include "net/rollback_session.h"
#include "platform/ui/host_window.h"
#include "platform/ui/text_cache.h"

namespace {

// Light on dark, small and out of the way; the warning on red, where it cannot be missed.
constexpr SDL_Color kText{230, 236, 255, 255};
constexpr SDL_Color kFace{24, 32, 64, 255};
constexpr SDL_Color kWarningText{255, 255, 255, 255};
constexpr SDL_Color kWarningFace{200, 32, 32, 255};
constexpr int kMargin = 6;

}  // namespace

int RoundTripPredictionCoversMs(int inputDelay) {
  // Ticks of prediction and delay are added, doubled because keys and answer each cross the line
  // once, then turned into milliseconds. The clamp keeps a delay outside 0 to kMaxInputDelay from
  // stretching or shrinking the limit.
  return 2 * (net::kMaxPredictionTicks + std::clamp(inputDelay, 0, net::kMaxInputDelay)) * net::kTickMs;
}

ConnectionReading ReadConnection(const ConnectionFigures& f) {
  ConnectionReading reading;
  reading.text = std::to_string(f.roundTripMs) + " ms, rollback " + std::to_string(f.rollbackDepth);
  if (f.waiting) reading.text += ", waiting";
  const int covered = RoundTripPredictionCoversMs(f.inputDelay);
  // Strictly longer: a round trip equal to the limit is still covered and gets no warning.
  if (f.roundTripMs > covered) {
    reading.warning = true;
    reading.text += " - slower than the " + std::to_string(covered) + " ms prediction covers: the match waits";
  }
  return reading;
}

bool ConnectionIndicator::Create(ui::Window* parent, const gfx::PixelRect& over) {
  over_ = over;
  if (!label_.CreateChild({.align = ui::TextAlign::kCentre}, {0, 0, 1, 1}, parent, 0)) return false;
  label_.SetColours(kText, kFace);
  return true;
}

void ConnectionIndicator::Show(const ConnectionReading& reading) {
  if (!label_.IsWindow()) return;
  // The IsShown test matters after Hide: the same reading must then go through, or the board would
  // stay hidden.
  if (reading.text == label_.GetWindowText() && reading.warning == warning_ && IsShown()) return;
  warning_ = reading.warning;
  label_.SetColours(warning_ ? kWarningText : kText, warning_ ? kWarningFace : kFace);
  label_.SetWindowText(reading.text);
  // Without a host there is nothing to measure with, so the size falls to zero and the board to a
  // bare 2 pixels high.
  const ui::TextCache* cache = label_.Host() != nullptr ? &label_.Host()->Text() : nullptr;
  const SDL_Point size = cache != nullptr ? cache->Measure(reading.text) : SDL_Point{0, 0};
  const int room = std::max(over_.Width() - 2 * kMargin, 1);
  const int width = std::min(size.x + 2 * kMargin, room);
  // With over_ 200 wide, room is 188. Words 170 wide need 182 and stay on one line; words 180 wide
  // need 192, so the board takes 188 and two lines.
  const int lines = size.x + 2 * kMargin <= room ? 1 : 2;
  const int height = lines * size.y + 2;
  label_.MoveWindow(over_.left + kMargin, over_.bottom - kMargin - height, width, height);
  label_.SetVisible(true);
}

void ConnectionIndicator::Hide() {
  if (label_.IsWindow() && IsShown()) label_.SetVisible(false);
}
