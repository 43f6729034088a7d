// A long match drawn the way the game draws it, each frame from what changed since the last, and beside
// it drawn whole every frame: the three views show the very same pixels after every tick. The players
// press random keys and now and then pause, restart or switch the sound.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "game/random.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_device.h"
#include "gfx/render_context.h"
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
// there one cycle is played.
constexpr int kTicks = kCycle;
#else
constexpr int kTicks = 4 * kCycle;
#endif
constexpr int kWinningScore = 10;

// The three views again, each drawn whole every frame, on windows of their own that outlive them.
struct WholeViews {
  std::array<std::unique_ptr<platform::OffscreenWindow>, 3> windows;
  FieldView field;
  GameView player1;
  GameView player2;
};

class IncrementalFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedRandom(20261218);
    const sim::ScopedCurrentPath inAssets(GB_ASSETS_DIR);
    std::string error;
    ASSERT_TRUE(capture->Attach(*match, error)) << error;
    ASSERT_TRUE(Attach(0, whole->field, view_sizes::kFieldWidth, view_sizes::kFieldHeight));
    ASSERT_TRUE(Attach(1, whole->player1, view_sizes::kPlayerWidth, view_sizes::kPlayerHeight));
    ASSERT_TRUE(Attach(2, whole->player2, view_sizes::kPlayerWidth, view_sizes::kPlayerHeight));
    match->Start({});
    for (GameView* view : {static_cast<GameView*>(&whole->field), &whole->player1, &whole->player2}) {
      view->SetClearColor(0.0f, 0.0f, 0.1f);
      view->world = &match->world;
    }
  }
  // The views' devices go before their windows, and everything before the graphics.
  void TearDown() override {
    whole.reset();
    match.reset();
    capture.reset();
    RenderContext::Get().ReleaseAll();
  }

  bool Attach(std::size_t slot, GameView& view, int width, int height) {
    whole->windows[slot] = std::make_unique<platform::OffscreenWindow>(width, height);
    return whole->windows[slot]->IsWindow() && view.Initialize(whole->windows[slot].get());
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
    EXPECT_TRUE(static_cast<platform::SdlDevice*>(view.device)->ReadFrame(image));
    return image;
  }
  static void DrawFrame(GameView& view) {
    view.BeginFrame();
    view.DrawScene();
    view.EndFrame();
  }

  // Draws the match's view as the game does and its whole twin anew, and compares what they show.
  bool SameFrames(GameView& drawn, GameView& anew, const char* name, int t) {
    const RequestedExtents& e = drawn.requestedExtents;
    anew.SetExtents(e.left, e.bottom, e.right, e.top);
    DrawFrame(drawn);
    static_cast<platform::SdlDevice*>(anew.device)->DrawNextFrameWhole();
    DrawFrame(anew);
    const RgbaImage a = Shown(drawn);
    const RgbaImage b = Shown(anew);
    EXPECT_EQ(a.pixels, b.pixels) << name << " view after tick " << t;
    return a.pixels == b.pixels;
  }

  // Made first and dropped last: the capture's windows outlive the match's views.
  std::unique_ptr<sim::ViewCapture> capture = std::make_unique<sim::ViewCapture>();
  std::unique_ptr<sim::SimMatch> match = std::make_unique<sim::SimMatch>(std::set<sim::SoundFailure>{});
  std::unique_ptr<WholeViews> whole = std::make_unique<WholeViews>();
};

TEST_F(IncrementalFramesTest, ALongMatchShowsTheSamePixelsAsDrawingEveryFrameWhole) {
  RandomPlayers players(20261218);
  int zoomTicks = 0;
  int goalTicks = 0;
  int bomberTicks = 0;
  int bannerTicks = 0;
  for (int t = 0; t < kTicks; ++t) {
    Stage(t);
    match->RunTick(players.Next(match->world.paused));
    const World& world = match->world;
    zoomTicks += world.zoom > 1.0f ? 1 : 0;
    goalTicks += world.counters.goalCounter > 0 ? 1 : 0;
    bomberTicks += world.bomber.active ? 1 : 0;
    bannerTicks += world.banner.image != 0 ? 1 : 0;
    const bool same = SameFrames(match->fieldView, whole->field, "field", t) &&
                      SameFrames(match->player1View, whole->player1, "player 1", t) &&
                      SameFrames(match->player2View, whole->player2, "player 2", t);
    if (!same) return;
  }
  // The match went through what the frames had to show.
  EXPECT_GE(zoomTicks, 2 * 89) << "the opening zoom, at the start and after the won match";
  EXPECT_GT(goalTicks, 0);
  EXPECT_GT(bomberTicks, 0);
  EXPECT_GT(bannerTicks, 0);
}

}  // namespace
