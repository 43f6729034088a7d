// The SDL keyboard device: SDL scan codes to key places, and reading only while our window has the focus.
#include "platform/input/sdl_keyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/sdl/modal_box_scope.h"
#include "platform/input/sdl_input_system.h"
#include "platform/sdl/sdl_surface_window.h"

namespace {

using platform::KeyboardSource;
using K = input::KeyPlace;

// Runs an SDL keyboard device against scripted input: the fixture passes it callbacks that look up
// its own fields, so a change to the focus, the held keys or the window's liveness shows in the
// device's next call. The device wants FollowWindow first, then StartReading, then ReadHeldKeys. A
// read refused for lack of focus also ends reading, and only a new StartReading resumes it. The
// later tests cover finding the SDL window behind a surface window, and creating a keyboard when
// SDL video is not running.
class FakeWindow : public gfx::NativeWindow {
 public:
  bool IsWindow() const override { return alive; }
  gfx::PixelRect GetWindowRect() const override { return {}; }
  gfx::PixelRect GetClientRect() const override { return {}; }
  // Cleared in mid-test to make the followed window count as gone while its handle stays valid.
  bool alive = true;
};

class FakeSurfaceWindow : public platform::SdlSurfaceWindow {
 public:
  // The renderer is borrowed: the test that creates it also destroys it.
  explicit FakeSurfaceWindow(SDL_Renderer* renderer) : renderer_(renderer) {}
  bool IsWindow() const override { return true; }
  gfx::PixelRect GetWindowRect() const override { return {}; }
  gfx::PixelRect GetClientRect() const override { return {}; }
  SDL_Renderer* Renderer() const override { return renderer_; }
  void ShowFrame(SDL_Texture*, const gfx::PixelRect&) override {}
  void ForgetFrame(SDL_Texture*) override {}

 private:
  SDL_Renderer* renderer_;
};

// Real hidden SDL windows (offscreen video), with the focus and the held keys under the test's control.
class KeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must precede the video start, which picks the driver. The final 0 keeps a driver already set
    // in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ours_ = SDL_CreateWindow("game", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    other_ = SDL_CreateWindow("other", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(ours_, nullptr) << SDL_GetError();
    ASSERT_NE(other_, nullptr) << SDL_GetError();
    focus_ = ours_;
    // The input system is a temporary that dies with this statement, so the keyboard has to work
    // without it.
    keyboard_ = platform::SdlInputSystem(Source()).CreateKeyboard();
    ASSERT_NE(keyboard_, nullptr);
  }
  void TearDown() override {
    // The keyboard goes first, since its callbacks point into this fixture and hand out these
    // windows.
    keyboard_.reset();
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    // The null checks matter because TearDown also runs after a SetUp that failed half way.
    if (other_ != nullptr) SDL_DestroyWindow(other_);
    if (ours_ != nullptr) SDL_DestroyWindow(ours_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  KeyboardSource Source() {
    KeyboardSource source;
    // Knows window_ alone; any other handle gives null, which is how a test gets FollowWindow to
    // refuse a window.
    source.windowOf = [this](gfx::WindowHandle window) { return window == &window_ ? ours_ : nullptr; };
    source.focusedWindow = [this] { return focus_; };
    // A view of held_, not a copy, so Hold takes effect at the next read without rebuilding the
    // source.
    source.heldKeys = [this] { return std::span<const std::uint8_t>(held_); };
    return source;
  }

  // A failed ASSERT here leaves only this helper; the calling test carries on.
  void StartUp() {
    ASSERT_TRUE(keyboard_->FollowWindow(&window_));
    ASSERT_TRUE(keyboard_->StartReading());
  }

  input::KeyState Read() {
    input::KeyState keys;
    EXPECT_TRUE(keyboard_->ReadHeldKeys(keys));
    return keys;
  }

  // held_ is indexed by scan code, 1 for down and 0 for up, the layout of SDL's own keyboard
  // state.
  void Hold(SDL_Scancode key, bool down = true) { held_[key] = down ? 1 : 0; }

  SDL_Window* ours_ = nullptr;
  SDL_Window* other_ = nullptr;
  SDL_Window* focus_ = nullptr;
  FakeWindow window_;
  std::array<std::uint8_t, SDL_NUM_SCANCODES> held_{};
  std::unique_ptr<input::KeyboardDevice> keyboard_;
};

// Collects every place that is down, so comparing with a one-element list also catches an extra
// place.
std::vector<K> HeldPlaces(const input::KeyState& keys) {
  std::vector<K> held;
  for (int index = 0; index < input::kKeyPlaceCount; ++index) {
    if (keys.IsDown(static_cast<K>(index))) held.push_back(static_cast<K>(index));
  }
  return held;
}

TEST_F(KeyboardTest, EachKeyHoldsItsPlaceOnly) {
  StartUp();
  struct Case {
    SDL_Scancode key;
    K place;
  };
  const Case cases[] = {
      {SDL_SCANCODE_W, K::W},          {SDL_SCANCODE_S, K::S},           {SDL_SCANCODE_A, K::A},
      {SDL_SCANCODE_D, K::D},          {SDL_SCANCODE_LCTRL, K::LeftCtrl}, {SDL_SCANCODE_RCTRL, K::RightCtrl},
      {SDL_SCANCODE_UP, K::Up},        {SDL_SCANCODE_DOWN, K::Down},     {SDL_SCANCODE_LEFT, K::Left},
      {SDL_SCANCODE_RIGHT, K::Right},  {SDL_SCANCODE_ESCAPE, K::Escape}, {SDL_SCANCODE_0, K::Digit0},
      {SDL_SCANCODE_RETURN, K::Enter}, {SDL_SCANCODE_LSHIFT, K::LeftShift}, {SDL_SCANCODE_RSHIFT, K::RightShift},
      {SDL_SCANCODE_SPACE, K::Space},  {SDL_SCANCODE_F1, K::F1},         {SDL_SCANCODE_F12, K::F12},
      {SDL_SCANCODE_KP_0, K::Keypad0}, {SDL_SCANCODE_KP_ENTER, K::KeypadEnter},
      {SDL_SCANCODE_KP_DIVIDE, K::KeypadDivide},
      {SDL_SCANCODE_RALT, K::RightAlt}, {SDL_SCANCODE_HOME, K::Home},    {SDL_SCANCODE_PAGEDOWN, K::PageDown},
      {SDL_SCANCODE_DELETE, K::Delete}, {SDL_SCANCODE_LGUI, K::LeftSuper},
      {SDL_SCANCODE_NONUSHASH, K::Backslash},
  };
  for (const Case& c : cases) {
    Hold(c.key);
    const input::KeyState keys = Read();
    // Released before the checks, so the next case again has a single key down.
    Hold(c.key, false);
    EXPECT_EQ(HeldPlaces(keys), std::vector<K>{c.place}) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(platform::KeyPlaceOf(c.key), c.place) << SDL_GetScancodeName(c.key);
  }
  // A scan code without a place maps to None.
  EXPECT_EQ(platform::KeyPlaceOf(SDL_SCANCODE_F24), K::None);
}

TEST_F(KeyboardTest, EveryKeyHeldHoldsThePlayersKeys) {
  StartUp();
  // Also presses the scan codes that have no place; these must not mark None as down.
  held_.fill(1);
  const input::KeyState keys = Read();
  EXPECT_FALSE(keys.IsDown(K::None));
  for (K key : {K::W, K::S, K::A, K::D, K::LeftCtrl, K::RightCtrl, K::Up, K::Down, K::Left, K::Right}) {
    EXPECT_TRUE(keys.IsDown(key)) << input::IndexOf(key);
  }
}

TEST_F(KeyboardTest, ReadsOnlyWhileOurWindowHasTheFocus) {
  input::KeyState keys;
  EXPECT_FALSE(keyboard_->ReadHeldKeys(keys)) << "not started yet";
  StartUp();
  Hold(SDL_SCANCODE_W);
  EXPECT_TRUE(Read().IsDown(K::W));

  struct Case {
    const char* name;
    SDL_Window* focus;
    bool modalBox;
  };
  const Case cases[] = {
      {"another window is active", other_, false},
      {"no window is active", nullptr, false},
      {"one of our modal boxes is open", ours_, true},
  };
  for (const Case& c : cases) {
    focus_ = c.focus;
    // Optional, so that the box opens for one case only and can be closed before the iteration
    // ends.
    std::optional<platform::ModalBoxScope> box;
    if (c.modalBox) box.emplace();
    keys = {};
    EXPECT_FALSE(keyboard_->ReadHeldKeys(keys)) << c.name;
    EXPECT_FALSE(keyboard_->StartReading()) << c.name;
    EXPECT_FALSE(keyboard_->StartReading()) << c.name << ": a failed start changes nothing";
    EXPECT_FALSE(keyboard_->ReadHeldKeys(keys)) << c.name;
    focus_ = ours_;
    box.reset();
    // Focus is back and the box is closed, yet reading does not resume by itself.
    EXPECT_FALSE(keyboard_->ReadHeldKeys(keys)) << c.name << ": stopped until started again";
    EXPECT_TRUE(keyboard_->StartReading()) << c.name;
    EXPECT_TRUE(keyboard_->ReadHeldKeys(keys)) << c.name;
  }

  // The focus is still ours and reading is on, so liveness alone makes this read fail.
  window_.alive = false;
  EXPECT_FALSE(keyboard_->ReadHeldKeys(keys)) << "our window is gone";
}

TEST_F(KeyboardTest, ReadingNeedsAWindowToFollow) {
  EXPECT_FALSE(keyboard_->StartReading()) << "no window yet";
  EXPECT_FALSE(keyboard_->FollowWindow(nullptr));
  FakeWindow unknown;
  EXPECT_FALSE(keyboard_->FollowWindow(&unknown)) << "its focus cannot be told";
  EXPECT_FALSE(keyboard_->StartReading());
  ASSERT_TRUE(keyboard_->FollowWindow(&window_));
  EXPECT_TRUE(keyboard_->StartReading());
  // Stopping keeps the followed window: the next start succeeds without another FollowWindow.
  keyboard_->StopReading();
  input::KeyState keys;
  EXPECT_FALSE(keyboard_->ReadHeldKeys(keys));
  EXPECT_TRUE(keyboard_->StartReading());
  EXPECT_TRUE(keyboard_->ReadHeldKeys(keys));
}

TEST_F(KeyboardTest, FindsTheSdlWindowOfAnSdlDrawnWindow) {
  // Keeps SDL from probing GL drivers for the window surface (TearDown resets it): any renderer will do.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(ours_, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  FakeSurfaceWindow drawn(renderer);
  EXPECT_EQ(platform::SdlWindowOfSurfaceWindow(&drawn), ours_);
  EXPECT_EQ(platform::SdlWindowOfSurfaceWindow(&window_), nullptr);
  EXPECT_EQ(platform::SdlWindowOfSurfaceWindow(nullptr), nullptr);

  KeyboardSource source = Source();
  // Swaps in the real window lookup; focus and held keys still come from the fixture.
  source.windowOf = platform::SdlWindowOfSurfaceWindow;
  platform::SdlKeyboard keyboard(source);
  EXPECT_FALSE(keyboard.FollowWindow(&window_)) << "not SDL-drawn";
  ASSERT_TRUE(keyboard.FollowWindow(&drawn));
  EXPECT_TRUE(keyboard.StartReading());
  focus_ = other_;
  input::KeyState keys;
  EXPECT_FALSE(keyboard.ReadHeldKeys(keys));
  // Destroyed after its last use here and before TearDown destroys the window it draws on.
  SDL_DestroyRenderer(renderer);
}

TEST(SdlInputSystem, HasNoKeyboardWithoutSdlVideo) {
  // SDL's video state is shared by the whole process, so the test skips when video is already up.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL video was started elsewhere in this process";
  EXPECT_EQ(platform::SdlInputSystem().CreateKeyboard(), nullptr);
}

}  // namespace
