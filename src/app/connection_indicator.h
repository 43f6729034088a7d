// A small board in the field's bottom left corner (clear of the player views) while an online match is played: the round trip, how
// deep the last rollbacks went and whether the window waits for the other player, read at a glance;
// and a warning, in red, when the round trip is longer than prediction covers, so the match will wait.
#pragma once

#include <string>

#include "platform/ui/static_text.h"

// What the board shows, from the session's figures.
struct ConnectionFigures {
  int roundTripMs = 0;
  int rollbackDepth = 0;  // the deepest since the board last changed
  bool waiting = false;   // prediction has gone as far as it may
  int inputDelay = 0;
};

struct ConnectionReading {
  std::string text;
  bool warning = false;
};

// The longest round trip the other player's keys can take without the match waiting for them: both
// ways within the ticks prediction runs ahead, with this side's input delay on top.
int RoundTripPredictionCoversMs(int inputDelay);
ConnectionReading ReadConnection(const ConnectionFigures& figures);

class ConnectionIndicator {
 public:
  // The board lies above the children of parent made before it, at the bottom left corner of over
  // (client pixels): made before the status sign, it stays under the sign.
  bool Create(ui::Window* parent, const gfx::PixelRect& over);
  void Show(const ConnectionReading& reading);
  void Hide();
  bool IsShown() const { return label_.IsWindow() && label_.IsWindowVisible(); }
  const ui::StaticText& Label() const { return label_; }
  bool Warning() const { return warning_; }

 private:
  ui::StaticText label_;
  gfx::PixelRect over_{};
  bool warning_ = false;
};
