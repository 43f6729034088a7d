// The one sign over the field that says what is happening: paused, waiting, a replay's end, a box open.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/static_text.h"

class StatusSign {
 public:
  // The sign lies above every other child of parent, centred on the area over (parent's client pixels).
  bool Create(ui::Window* parent, const gfx::PixelRect& over);
  // Shows text on the sign, sized to it; empty text takes the sign away.
  void Show(std::string_view text);
  const std::string& Text() const { return label_.GetWindowText(); }
  bool IsShown() const { return label_.IsWindow() && label_.IsWindowVisible(); }
  const ui::StaticText& Label() const { return label_; }

 private:
  ui::StaticText label_;
  gfx::PixelRect over_{};
};

// What an online match's title says about waiting, joining or an ending, as a sentence for the sign;
// empty while the title only gives the round trip and rollback of a match under way.
std::string OnlineStatusWords(std::string_view title);
