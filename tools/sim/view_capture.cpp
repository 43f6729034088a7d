// Offscreen windows in place of the game's view windows; a frame each, read back and written out.
#include "view_capture.h"

#include "platform/png/png_writer.h"
#include "platform/ui/scaling.h"
#include "views/view_sizes.h"

namespace sim {
namespace {

// The game window's laid-out size and its views' client areas in it: field, player 1, player 2.
constexpr SDL_Point kGameWindow{816, 609};
// The order field, player 1, player 2 is the index order that FrameSizesShownAt and SetFrameSizes
// rely on. Each entry is x, y, width, height in the laid-out window: the field runs from 20 to 795
// across and from 39 to 592 down.
constexpr std::array<SDL_Rect, 3> kViewClients{{{20, 39, 775, 553}, {11, 15, 191, 159}, {616, 15, 191, 159}}};

// The view gets only a raw pointer to the window, while the caller's unique_ptr keeps ownership.
// The graphics host is set before Initialize, which starts the view's drawing.
bool AttachView(GameView& view, GraphicsHost& graphics, std::unique_ptr<platform::OffscreenWindow>& window,
                int width, int height, const char* name, std::string& error) {
  window = std::make_unique<platform::OffscreenWindow>(width, height);
  if (!window->IsWindow()) {
    error = std::string("cannot make an offscreen window for the ") + name + " view";
    return false;
  }
  view.graphicsHost = &graphics;
  if (!view.Initialize(window.get())) {
    error = std::string("cannot start drawing for the ") + name + " view";
    return false;
  }
  return true;
}

}  // namespace

bool ViewCapture::Attach(SimMatch& match, std::string& error) {
  if (!graphics_.Startup()) {
    error = "cannot start the software renderer";
    return false;
  }
  // The chain stops at the first view that fails, so error names that one; views attached before
  // it stay attached.
  return AttachView(match.fieldView, graphics_, fieldWindow_, view_sizes::kFieldWidth, view_sizes::kFieldHeight,
                    "field", error) &&
         AttachView(match.player1View, graphics_, player1Window_, view_sizes::kPlayerWidth, view_sizes::kPlayerHeight,
                    "player 1", error) &&
         AttachView(match.player2View, graphics_, player2Window_, view_sizes::kPlayerWidth, view_sizes::kPlayerHeight,
                    "player 2", error);
}

// Runs one whole frame, then reads the picture back from the window the view draws into, so window
// must be the one this view was attached to.
bool ViewCapture::DrawAndSave(GameView& view, platform::OffscreenWindow& window, const std::string& path,
                              std::string& error) {
  view.BeginFrame();
  view.DrawScene();
  view.EndFrame();
  RgbaImage picture;
  if (!window.Capture(picture)) {
    error = "cannot read back the frame for " + path;
    return false;
  }
  return platform::WritePngFile(path, picture, error);
}

// Needs a successful Attach, since the windows are dereferenced unchecked. With dir "out" and tick
// 40 the field goes to out/tick-40-field.png. A failure skips the remaining views but leaves files
// already written.
bool ViewCapture::Capture(SimMatch& match, int tick, const std::string& dir, std::string& error) {
  const std::string stem = dir + "/tick-" + std::to_string(tick) + "-";
  return DrawAndSave(match.fieldView, *fieldWindow_, stem + "field.png", error) &&
         DrawAndSave(match.player1View, *player1Window_, stem + "player1.png", error) &&
         DrawAndSave(match.player2View, *player2Window_, stem + "player2.png", error);
}

std::array<SDL_Point, 3> ViewCapture::FrameSizesShownAt(SDL_Point window) {
  const ui::Scaling scaling = window.x > 0 ? ui::Scaling::Fit(kGameWindow, window) : ui::Scaling();
  std::array<SDL_Point, 3> sizes{};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const SDL_Rect shown = scaling.Rect(kViewClients[i]);
    sizes[i] = {shown.w, shown.h};
  }
  return sizes;
}

// Like Capture, this needs the windows that Attach makes.
void ViewCapture::SetFrameSizes(const std::array<SDL_Point, 3>& sizes) {
  fieldWindow_->SetFrameSize(sizes[0]);
  player1Window_->SetFrameSize(sizes[1]);
  player2Window_->SetFrameSize(sizes[2]);
}

}  // namespace sim
