// The game's windows on SDL's offscreen driver, with recording graphics, a fake keyboard and a fake player.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/game_dialog.h"
#include "app/game_resources.h"
#include "audio/fake_sample_player.h"
#include "input/keyboard_device.h"
#include "platform/ui/window_system.h"
#include "gfx/recording_device.h"
#include "report/process_messages.h"

namespace app_test {

using Log = std::vector<std::string>;

class FakeKeyboard : public input::KeyboardDevice {
 public:
  explicit FakeKeyboard(Log& log) : log_(log) {}
  ~FakeKeyboard() override { log_.push_back("keyboard released"); }
  bool FollowWindow(gfx::WindowHandle window) override {
    window_ = window;
    return true;
  }
  bool StartReading() override {
    reading_ = true;
    return true;
  }
  void StopReading() override {
    reading_ = false;
    log_.push_back("keyboard stopped");
  }
  // The keys are filled in even when readable is false, so a test can check that a failed read is
  // judged by the return value.
  bool ReadHeldKeys(input::KeyState& keys) override {
    keys = held;
    return readable;
  }
  input::KeyState held;
  bool readable = true;
  gfx::WindowHandle window_ = nullptr;
  bool reading_ = false;

 private:
  Log& log_;
};

// Without a keyboard the system itself still exists and only CreateKeyboard returns null, a
// separate case from having no input system.
class FakeInputSystem : public input::InputSystem {
 public:
  FakeInputSystem(Log& log, bool hasKeyboard) : log_(log), hasKeyboard_(hasKeyboard) {}
  ~FakeInputSystem() override { log_.push_back("input released"); }
  std::unique_ptr<input::KeyboardDevice> CreateKeyboard() override {
    if (!hasKeyboard_) return nullptr;
    return std::make_unique<FakeKeyboard>(log_);
  }

 private:
  Log& log_;
  bool hasKeyboard_;
};

class LoggingSamplePlayer : public audio::FakeSamplePlayer {
 public:
  explicit LoggingSamplePlayer(Log& log) : log_(log) {}
  // Logs before calling the base, so the entry precedes anything the release itself sets off.
  void Free() override {
    log_.push_back("sound freed");
    audio::FakeSamplePlayer::Free();
  }

 private:
  Log& log_;
};

class AppTest : public ::testing::Test {
 protected:
  // The hints go in before Startup so that they already hold when the first window gets its
  // renderer.
  void SetUp() override {
    // The software renderer keeps what was composed readable after the present.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_TRUE(ui::WindowSystem::Get().Startup()) << SDL_GetError();
    ui::ResourceSet::Install(&resources::GameResources());
  }
  // Undoes SetUp, taking the resources out before the window system stops and resetting the hints
  // so they do not leak into other tests.
  void TearDown() override {
    ui::ResourceSet::Install(nullptr);
    ui::WindowSystem::Get().Shutdown();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }

  // The defaults give a complete set. hasInput false makes the factory return null, and
  // hasKeyboard then has no effect. The result points into this fixture, so it must not outlive
  // the test.
  GameServices Services(bool hasInput = true, bool hasKeyboard = true) {
    GameServices services;
    if (hasInput) {
      services.createInputSystem = [this, hasKeyboard] { return std::make_unique<FakeInputSystem>(log, hasKeyboard); };
    } else {
      services.createInputSystem = [] { return std::unique_ptr<input::InputSystem>(); };
    }
    services.samplePlayer = &player;
    services.createGraphics = [] { return gfx::MakeRef<gfx::RecordingGraphics>(); };
    return services;
  }

  // The colour of a pixel of what the host composed last.
  static SDL_Color PixelAt(ui::Window& window, int x, int y) {
    SDL_Renderer* renderer = window.Renderer();
    Uint32 pixel = 0;
    const SDL_Rect r{x, y, 1, 1};
    // RGBA32 names the byte order in memory on either endianness, which matches SDL_Color's r, g,
    // b, a and allows the plain copy. The 4 is the row length in bytes for one pixel.
    SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    SDL_Color c;
    std::memcpy(&c, &pixel, 4);
    return c;
  }

  // Declared before player, which keeps a reference to it, so the log is destroyed after the
  // player.
  Log log;
  LoggingSamplePlayer player{log};
  report::RecordingMessageSink messages;
  // Declared after messages so that it goes first and never holds a pointer to a destroyed sink.
  report::ScopedMessageSink sink{&messages};
};

// A game window opened from the services given, closed before the window system stops.
class GameDialogTest : public AppTest {
 protected:
  void TearDown() override {
    // The fixture's members outlive TearDown, so without this reset the dialog would be destroyed
    // after Shutdown.
    dialog_.reset();
    AppTest::TearDown();
  }
  GameDialog& Open(const GameServices& services) {
    dialog_ = std::make_unique<GameDialog>(services);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return a reference. A failed Create therefore still hands back the dialog.
    EXPECT_TRUE(dialog_->Create(resources::kMainDialog, nullptr));
    return *dialog_;
  }

  std::unique_ptr<GameDialog> dialog_;
};

}  // namespace app_test
