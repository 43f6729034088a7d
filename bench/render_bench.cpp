// Speed of drawing on the software renderer: a whole frame of each view, a whole tick with its three
// frames, the fill-rate floor and the texture set's load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "scoped_current_path.h"
#include "platform/sdl/sdl_graphics.h"
#include "platform/sdl/sdl_device.h"
#include "gfx/texture_files.h"
#include "scenarios.h"
#include "sim_match.h"
#include "view_capture.h"

namespace {

// A tick lasts 25 ms; the three frames and the step together may take a twenty-fifth of it, in
// full screen at 1920 x 1080 (3.1 times the pixels) a twelfth.
constexpr double kTickWithFramesGoalMs = 1.0;
constexpr double kTickWithFramesFullScreenGoalMs = 2.0;

// The game window shown as laid out, or in full screen at 1920 x 1080.
constexpr SDL_Point kLaidOut{0, 0};
constexpr SDL_Point kFullScreen{1920, 1080};

// The textures are looked up in Textures/ under the current folder, as the game is started.
const std::filesystem::path kAssetsDir = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

using sim::ScopedCurrentPath;

enum class Textures { Loaded, Missing };
enum class Position { Busy, KickOff };

// The simulator's match with its three views on offscreen windows of the game's sizes, in the busy
// position or at the kick-off, past the opening zoom, with the player views centred on their robots;
// the frames drawn at the sizes the game window shown at shownAt draws them at.
class DrawnMatch {
 public:
  explicit DrawnMatch(Textures textures, Position position = Position::Busy, SDL_Point shownAt = kLaidOut)
      : position_(position) {
    // A folder without Textures/ makes every load fail, as a game started in the wrong folder draws.
    const std::filesystem::path from = textures == Textures::Loaded ? kAssetsDir : EmptyFolder();
    {
      const ScopedCurrentPath inFolder(from);
      attached_ = capture_->Attach(*match_, error_);
    }
    if (!attached_) return;
    capture_->SetFrameSizes(sim::ViewCapture::FrameSizesShownAt(shownAt));
    match_->Start(1, {});
    match_->world.zoom = 1.0f;
    match_->fieldView.SetExtents(-43.0f, -30.0f, 43.0f, 30.0f);
    Rearrange();
    match_->tick.Run(TickCommands{});
    Rearrange();
    if (textures == Textures::Loaded && TexturesLoaded() != kTextureFileCount) {
      attached_ = false;
      error_ = "pictures missing from " + (kAssetsDir / "Textures").string();
    }
  }
  // The views' devices go before their windows.
  ~DrawnMatch() {
    match_.reset();
    capture_.reset();
  }
  DrawnMatch(const DrawnMatch&) = delete;
  DrawnMatch& operator=(const DrawnMatch&) = delete;

  // False (with the reason marked on the state) when the views could not be set up.
  bool Ready(benchmark::State& state) const {
    if (!attached_) state.SkipWithError(error_.c_str());
    return attached_;
  }
  void Rearrange() {
    if (position_ == Position::Busy) {
      scenarios::BusyPosition(match_->world);
    } else {
      scenarios::KickOff(match_->world);
    }
    match_->player.events.clear();
  }
  sim::SimMatch& Match() { return *match_; }

  static void DrawFrame(GameView& view) {
    view.BeginFrame();
    view.DrawScene();
    view.EndFrame();
  }
  void DrawAllFrames() {
    DrawFrame(match_->player1View);
    DrawFrame(match_->player2View);
    DrawFrame(match_->fieldView);
  }

 private:
  static std::filesystem::path EmptyFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gridbrawl-bench-no-textures";
    std::filesystem::create_directories(folder);
    return folder;
  }
  int TexturesLoaded() const {
    int loaded = 0;
    for (const auto& entry : match_->fieldView.textures) loaded += entry != nullptr && entry->texture != nullptr;
    return loaded;
  }

  // The capture is made first and dropped last: its windows must outlive the views' devices.
  std::unique_ptr<sim::ViewCapture> capture_ = std::make_unique<sim::ViewCapture>();
  std::unique_ptr<sim::SimMatch> match_ = std::make_unique<sim::SimMatch>(std::set<sim::SoundFailure>{});
  Position position_;
  bool attached_ = false;
  std::string error_;
};

enum class View { Field, Player };

GameView& ViewOf(sim::SimMatch& match, View view) {
  return view == View::Field ? static_cast<GameView&>(match.fieldView) : match.player1View;
}

platform::SdlDevice& DeviceOf(const GameView& view) { return *static_cast<platform::SdlDevice*>(view.device.get()); }

void SetPixelCounter(benchmark::State& state, const GameView& view) {
  const platform::SdlDevice& device = DeviceOf(view);
  state.counters["pixels"] = static_cast<double>(device.TargetWidth()) * static_cast<double>(device.TargetHeight());
}

// Every pixel drawn: a frame is otherwise drawn again only where it changed since the one before,
// and the same frame over and over would draw nothing at all.
void BM_Frame(benchmark::State& state, View which, Textures textures) {
  DrawnMatch drawn(textures);
  if (!drawn.Ready(state)) return;
  GameView& view = ViewOf(drawn.Match(), which);
  for (auto _ : state) {
    DeviceOf(view).DrawNextFrameWhole();
    DrawnMatch::DrawFrame(view);
  }
  SetPixelCounter(state, view);
}

// Every pixel of the view's target written once with a flat colour: no whole frame can draw faster.
void BM_FillFloor(benchmark::State& state, View which) {
  DrawnMatch drawn(Textures::Missing);
  if (!drawn.Ready(state)) return;
  GameView& view = ViewOf(drawn.Match(), which);
  for (auto _ : state) {
    DeviceOf(view).DrawNextFrameWhole();
    view.device->ClearTarget(view.clearColor);
    view.device->EndScene();
  }
  SetPixelCounter(state, view);
}

// What the game window does every 25 ms: the tick, then a frame of player 1, player 2 and the field,
// each drawn from what changed since the one before. Every other tick starts again from the busy
// position, so the match stays busy and every frame shows a tick of movement (forward, then back).
// The tick and its frames are timed by hand, without the rearranging.
void BM_TickWithThreeFrames(benchmark::State& state, SDL_Point shownAt, double goalMs) {
  DrawnMatch drawn(Textures::Loaded, Position::Busy, shownAt);
  if (!drawn.Ready(state)) return;
  drawn.DrawAllFrames();
  bool rearrange = true;
  for (auto _ : state) {
    if (rearrange) drawn.Rearrange();
    rearrange = !rearrange;
    const auto start = std::chrono::steady_clock::now();
    drawn.Match().tick.Run(TickCommands{});
    drawn.DrawAllFrames();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["goal_ms"] = goalMs;
}

// The same at the kick-off, where nothing moves but the robots' lights: the game's steady load
// before anyone presses a key.
void BM_TickWithThreeFrames_KickOff(benchmark::State& state, SDL_Point shownAt) {
  DrawnMatch drawn(Textures::Loaded, Position::KickOff, shownAt);
  if (!drawn.Ready(state)) return;
  drawn.DrawAllFrames();
  for (auto _ : state) {
    drawn.Match().tick.Run(TickCommands{});
    drawn.DrawAllFrames();
  }
}

// One view's set of 20 pictures decoded and uploaded, as a view does when it starts.
void BM_TextureSetLoad(benchmark::State& state) {
  DrawnMatch drawn(Textures::Missing);
  if (!drawn.Ready(state)) return;
  GameView& view = drawn.Match().player1View;
  const ScopedCurrentPath inAssets(kAssetsDir);
  int loaded = 0;
  for (auto _ : state) {
    view.textures.clear();
    view.LoadTextures();
    state.PauseTiming();
    loaded = 0;
    for (const auto& entry : view.textures) loaded += entry != nullptr && entry->texture != nullptr;
    view.textures.clear();
    state.ResumeTiming();
  }
  view.textures.clear();
  if (loaded != kTextureFileCount) state.SkipWithError("not every picture of the set loaded");
  state.counters["decodes"] = loaded;
}

BENCHMARK_CAPTURE(BM_Frame, Field_Textured, View::Field, Textures::Loaded)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Field_Untextured, View::Field, Textures::Missing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FillFloor, Field, View::Field)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Player_Textured, View::Player, Textures::Loaded)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Player_Untextured, View::Player, Textures::Missing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FillFloor, Player, View::Player)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickWithThreeFrames, Window, kLaidOut, kTickWithFramesGoalMs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TickWithThreeFrames, FullScreen1920x1080, kFullScreen, kTickWithFramesFullScreenGoalMs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TickWithThreeFrames_KickOff, Window, kLaidOut)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TickWithThreeFrames_KickOff, FullScreen1920x1080, kFullScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureSetLoad)->Unit(benchmark::kMillisecond);

}  // namespace
