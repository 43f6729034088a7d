// Draws the simulator's three views through the software renderer and saves them as PNG files.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "gfx/graphics_host.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_graphics.h"
#include "sim_match.h"

namespace sim {

class ViewCapture {
 public:
  // Starts the graphics and attaches each view to an offscreen window of the game window's size,
  // loading its textures from Textures/ in the current folder. Call before SimMatch::Start.
  bool Attach(SimMatch& match, std::string& error);
  // Draws a frame of each view and writes DIR/tick-T-field.png, -player1.png and -player2.png.
  bool Capture(SimMatch& match, int tick, const std::string& dir, std::string& error);
  // The sizes the game window (laid out at 816 x 609) draws the field's, player 1's and player 2's
  // frames at when shown at this size, scaled to fit; their client sizes for {0, 0}.
  static std::array<SDL_Point, 3> FrameSizesShownAt(SDL_Point window);
  // From the next frame on the views draw at these sizes, in the order above.
  void SetFrameSizes(const std::array<SDL_Point, 3>& sizes);

 private:
  bool DrawAndSave(GameView& view, platform::OffscreenWindow& window, const std::string& path, std::string& error);

  // The graphics and the windows must outlive the views' devices: the match that owns the views goes first.
  GraphicsHost graphics_{platform::CreateSdlGraphics};
  std::unique_ptr<platform::OffscreenWindow> fieldWindow_;
  std::unique_ptr<platform::OffscreenWindow> player1Window_;
  std::unique_ptr<platform::OffscreenWindow> player2Window_;
};

}  // namespace sim
