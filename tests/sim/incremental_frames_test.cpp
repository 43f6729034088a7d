// A long match drawn the way the game draws it, each frame from what changed since the last, and beside
// it drawn whole every frame: the three views show the very same pixels after every tick, at their own
// size and at the sizes a window shown scaled draws them at. The players press random keys and now
// and then pause, restart or switch the sound.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_device.h"
#include "gfx/graphics_host.h"
#include "platform/sdl/sdl_graphics.h"
#include "views/view_sizes.h"
#include "scenarios.h"
#include "scoped_current_path.h"
#include "sim_match.h"
#include "support/random_players.h"
#include "view_capture.h"

namespace {

// What happens in each 600 ticks besides the random play: a goal, a bomber run, a won match and the
// opening zoom after it.
constexpr int kCycle = 600;
constexpr int kGoalAt = 100;
constexpr int kBomberRunAt = 220;
constexpr int kWinAt = 450;
#if defined(__SANITIZE_ADDRESS__)
// Each tick draws six frames and reads six back, some twenty times slower under AddressSanitizer:
// there one cycle is played, and a scaled one compared every fourth tick.
constexpr int kTicks = kCycle;
constexpr int kScaledCompareEvery = 4;
#else
constexpr int kTicks = 4 * kCycle;
constexpr int kScaledCompareEvery = 1;
#endif
constexpr int kWinningScore = 10;

// The game window shown at this size (as laid out when {0, 0}), for this many ticks, the views'
// frames compared every so many ticks.
struct ShownAt {
  const char* test;
  SDL_Point window;
  int ticks;
  int compareEvery;
};

void PrintTo(const ShownAt& shown, std::ostream* out) { *out << shown.test; }

// The three views again, each drawn whole every frame, on windows of their own that outlive them.
struct WholeViews {
  std::array<std::unique_ptr<platform::OffscreenWindow>, 3> windows;
  FieldView field;
  GameView player1;
  GameView player2;
};

class IncrementalFramesTest : public ::testing::TestWithParam<ShownAt> {
 protected:
  void SetUp() override {
    const sim::ScopedCurrentPath inAssets(GB_ASSETS_DIR);
    std::string error;
    ASSERT_TRUE(capture->Attach(*match, error)) << error;
    ASSERT_TRUE(Attach(0, whole->field, view_sizes::kFieldWidth, view_sizes::kFieldHeight));
    ASSERT_TRUE(Attach(1, whole->player1, view_sizes::kPlayerWidth, view_sizes::kPlayerHeight));
    ASSERT_TRUE(Attach(2, whole->player2, view_sizes::kPlayerWidth, view_sizes::kPlayerHeight));
    match->Start(20261218, {});
    for (GameView* view : {static_cast<GameView*>(&whole->field), &whole->player1, &whole->player2}) {
      view->SetClearColor(0.0f, 0.0f, 0.1f);
      view->world = &match->world;
    }
    ShowScaled(GetParam().window);
  }

  // Both sets of views draw at the sizes the game window shown at this size draws its views at.
  void ShowScaled(SDL_Point window) {
    sizes = sim::ViewCapture::FrameSizesShownAt(window);
    capture->SetFrameSizes(sizes);
    for (std::size_t i = 0; i < sizes.size(); ++i) whole->windows[i]->SetFrameSize(sizes[i]);
  }
  // The views' devices go before their windows, and everything before the graphics.
  void TearDown() override {
    whole.reset();
    match.reset();
    capture.reset();
  }

  bool Attach(std::size_t slot, GameView& view, int width, int height) {
    whole->windows[slot] = std::make_unique<platform::OffscreenWindow>(width, height);
    view.graphicsHost = &graphics;
    return graphics.Startup() && whole->windows[slot]->IsWindow() && view.Initialize(whole->windows[slot].get());
  }

  // The scripted part of the match on top of the random keys.
  void Stage(int t) {
    World& world = match->world;
    switch (t % kCycle) {
      case kGoalAt: scenarios::ShotIntoTheRightGoal(world); break;
      case kBomberRunAt: scenarios::BomberRun(world); break;
      case kWinAt:
        world.score[0] = kWinningScore - 1;
        scenarios::ShotIntoTheRightGoal(world);
        break;
      default: break;
    }
  }

  static RgbaImage Shown(GameView& view) {
    RgbaImage image;
    EXPECT_TRUE(static_cast<platform::SdlDevice*>(view.device.get())->ReadFrame(image));
    return image;
  }
  static void DrawFrame(GameView& view) {
    view.BeginFrame();
    view.DrawScene();
    view.EndFrame();
  }

  // Draws the match's view as the game does and, on a tick that compares, its whole twin anew, and
  // compares what they show.
  bool SameFrames(GameView& drawn, GameView& anew, SDL_Point size, const char* name, int t) {
    DrawFrame(drawn);
    if (t % GetParam().compareEvery != 0) return true;
    const RequestedExtents& e = drawn.requestedExtents;
    anew.SetExtents(e.left, e.bottom, e.right, e.top);
    static_cast<platform::SdlDevice*>(anew.device.get())->DrawNextFrameWhole();
    DrawFrame(anew);
    const RgbaImage a = Shown(drawn);
    const RgbaImage b = Shown(anew);
    const bool atSize = a.width == size.x && a.height == size.y;
    EXPECT_TRUE(atSize) << name << " view drawn at " << a.width << " x " << a.height;
    EXPECT_EQ(a.pixels, b.pixels) << name << " view after tick " << t;
    return atSize && a.pixels == b.pixels;
  }

  // The twins' graphics, and the capture with its windows, are made first and dropped last: they
  // outlive the views.
  GraphicsHost graphics{platform::CreateSdlGraphics};
  std::unique_ptr<sim::ViewCapture> capture = std::make_unique<sim::ViewCapture>();
  std::unique_ptr<sim::SimMatch> match = std::make_unique<sim::SimMatch>(std::set<sim::SoundFailure>{});
  std::unique_ptr<WholeViews> whole = std::make_unique<WholeViews>();
  // The field's and the players' frame sizes.
  std::array<SDL_Point, 3> sizes{};
};

TEST_P(IncrementalFramesTest, ALongMatchShowsTheSamePixelsAsDrawingEveryFrameWhole) {
  RandomPlayers players(20261218);
  int zoomTicks = 0;
  int goalTicks = 0;
  int bomberTicks = 0;
  int bannerTicks = 0;
  for (int t = 0; t < GetParam().ticks; ++t) {
    Stage(t);
    match->RunTick(players.Next(match->world.paused));
    const World& world = match->world;
    zoomTicks += world.zoom > 1.0f ? 1 : 0;
    goalTicks += world.counters.goalCounter > 0 ? 1 : 0;
    bomberTicks += world.bomber.active ? 1 : 0;
    bannerTicks += world.banner.image != 0 ? 1 : 0;
    const bool same = SameFrames(match->fieldView, whole->field, sizes[0], "field", t) &&
                      SameFrames(match->player1View, whole->player1, sizes[1], "player 1", t) &&
                      SameFrames(match->player2View, whole->player2, sizes[2], "player 2", t);
    if (!same) return;
  }
  // The match went through what the frames had to show.
  EXPECT_GE(zoomTicks, 2 * 89) << "the opening zoom, at the start and after the won match";
  EXPECT_GT(goalTicks, 0);
  EXPECT_GT(bomberTicks, 0);
  EXPECT_GT(bannerTicks, 0);
}

// At its own size, in a window resized by hand to one and a half times its size, and in full screen
// at 1920 x 1080 (1.773 times, with margins either side).
INSTANTIATE_TEST_SUITE_P(Sizes, IncrementalFramesTest,
                         ::testing::Values(ShownAt{"LaidOut", {0, 0}, kTicks, 1},
                                           ShownAt{"OneAndAHalf", {1224, 914}, kCycle, kScaledCompareEvery},
                                           ShownAt{"FullScreen1920x1080", {1920, 1080}, kCycle, kScaledCompareEvery}),
                         [](const ::testing::TestParamInfo<ShownAt>& shown) { return std::string(shown.param.test); });

}  // namespace
