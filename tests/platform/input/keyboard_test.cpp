// The SDL keyboard device: scan-code snapshot, and reading only while our window has the focus.
#include "platform/input/sdl_keyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

#include "platform/sdl/modal_box_scope.h"
#include "platform/input/sdl_input_system.h"
#include "platform/sdl/sdl_surface_window.h"

namespace {

using platform::KeyboardSource;

// Stands for a window SDL did not make: the fixture matches it by address, and clearing `alive`
// makes IsWindow report it as gone.
class FakeWindow : public gfx::NativeWindow {
 public:
  bool IsWindow() const override { return alive; }
  gfx::PixelRect GetWindowRect() const override { return {}; }
  gfx::PixelRect GetClientRect() const override { return {}; }
  bool alive = true;
};

class FakeSurfaceWindow : public platform::SdlSurfaceWindow {
 public:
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
    // Has to come before the video subsystem starts, since SDL picks its driver then; the last
    // argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ours_ = SDL_CreateWindow("game", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    other_ = SDL_CreateWindow("other", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(ours_, nullptr) << SDL_GetError();
    ASSERT_NE(other_, nullptr) << SDL_GetError();
    focus_ = ours_;
    // The input system is a temporary that is gone after this statement, so the keyboard has to
    // work without it. The lambdas from Source hold `this`, so the keyboard must not be used after
    // the fixture.
    keyboard_ = platform::SdlInputSystem(Source()).CreateKeyboard();
    ASSERT_NE(keyboard_, nullptr);
  }
  // Runs even when an assertion in SetUp failed, hence the null checks on the windows. The
  // keyboard goes first, while the windows its source hands out still exist.
  void TearDown() override {
    keyboard_.reset();
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (other_ != nullptr) SDL_DestroyWindow(other_);
    if (ours_ != nullptr) SDL_DestroyWindow(ours_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The lambdas read the fixture's members when called, so a test that changes focus_ or held_
  // changes what the next read sees without making a new keyboard. A handle other than window_
  // maps to no SDL window.
  KeyboardSource Source() {
    KeyboardSource source;
    source.windowOf = [this](gfx::WindowHandle window) { return window == &window_ ? ours_ : nullptr; };
    source.focusedWindow = [this] { return focus_; };
    source.heldKeys = [this] { return std::span<const std::uint8_t>(held_); };
    return source;
  }

  // Brings the keyboard to the acquired state in the order format, window, Acquire. A failed
  // assertion leaves just this helper, and the calling test runs on.
  void StartUp() {
    ASSERT_TRUE(keyboard_->SetDataFormat());
    ASSERT_TRUE(keyboard_->SetCooperativeLevel(&window_, input::kCooperativeExclusiveForeground));
    ASSERT_TRUE(keyboard_->Acquire());
  }

  KeyState Read() {
    KeyState keys{};
    EXPECT_TRUE(keyboard_->GetDeviceState(keys));
    return keys;
  }

  void Hold(SDL_Scancode key, bool down = true) { held_[key] = down ? 1 : 0; }

  SDL_Window* ours_ = nullptr;
  SDL_Window* other_ = nullptr;
  SDL_Window* focus_ = nullptr;
  FakeWindow window_;
  // Indexed by SDL scancode, not by the scan codes of KeyState; 1 is held, 0 is up, as in SDL's
  // own key array.
  std::array<std::uint8_t, SDL_NUM_SCANCODES> held_{};
  std::unique_ptr<input::KeyboardDevice> keyboard_;
};

// Holds one key at a time and compares the whole 256-entry snapshot, so a key that also sets
// another slot fails. Extended keys sit 0x80 above their plain twins: Return is 0x1C and keypad
// Enter 0x9C.
TEST_F(KeyboardTest, EachKeySetsBitSevenOfItsScanCodeOnly) {
  StartUp();
  struct Case {
    SDL_Scancode key;
    int code;
  };
  const Case cases[] = {
      {SDL_SCANCODE_W, kKeyW}, {SDL_SCANCODE_S, kKeyS}, {SDL_SCANCODE_A, kKeyA},
      {SDL_SCANCODE_D, kKeyD}, {SDL_SCANCODE_LCTRL, kKeyLeftControl}, {SDL_SCANCODE_RCTRL, kKeyRightControl},
      {SDL_SCANCODE_UP, kKeyUp}, {SDL_SCANCODE_DOWN, kKeyDown}, {SDL_SCANCODE_LEFT, kKeyLeft},
      {SDL_SCANCODE_RIGHT, kKeyRight}, {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, 0x36},
      {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_KP_DIVIDE, 0xB5},
      {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
      {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB},
  };
  for (const Case& c : cases) {
    Hold(c.key);
    const KeyState keys = Read();
    Hold(c.key, false);
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(keys[code], code == c.code ? kKeyDownBit : 0) << SDL_GetScancodeName(c.key) << " at " << code;
    }
  }
}

TEST_F(KeyboardTest, EveryKeyHeldGivesOnlyBitSeven) {
  StartUp();
  held_.fill(1);
  const KeyState keys = Read();
  for (int code = 0; code < 256; ++code) EXPECT_TRUE(keys[code] == 0 || keys[code] == kKeyDownBit) << code;
  for (int code : {kKeyW, kKeyS, kKeyA, kKeyD, kKeyLeftControl, kKeyRightControl, kKeyUp, kKeyDown, kKeyLeft,
                   kKeyRight}) {
    EXPECT_TRUE(IsKeyDown(keys, code)) << code;
  }
}

TEST_F(KeyboardTest, ReadsOnlyWhileOurWindowHasTheFocus) {
  KeyState keys{};
  EXPECT_FALSE(keyboard_->GetDeviceState(keys)) << "not acquired yet";
  StartUp();
  Hold(SDL_SCANCODE_W);
  EXPECT_TRUE(IsKeyDown(Read(), kKeyW));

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
  // Each case takes the keyboard from acquired to lost and back: reads and Acquire fail while the
  // condition lasts, reads still fail once it ends, and a fresh Acquire restores them for the next
  // case.
  for (const Case& c : cases) {
    focus_ = c.focus;
    // The optional lets one case open the modal scope and close it again with reset, in the middle
    // of the loop body.
    std::optional<platform::ModalBoxScope> box;
    if (c.modalBox) box.emplace();
    keys.fill(0);
    EXPECT_FALSE(keyboard_->GetDeviceState(keys)) << c.name;
    EXPECT_FALSE(keyboard_->Acquire()) << c.name;
    EXPECT_FALSE(keyboard_->Acquire()) << c.name << ": a failed Acquire changes nothing";
    EXPECT_FALSE(keyboard_->GetDeviceState(keys)) << c.name;
    focus_ = ours_;
    box.reset();
    EXPECT_FALSE(keyboard_->GetDeviceState(keys)) << c.name << ": lost until acquired again";
    EXPECT_TRUE(keyboard_->Acquire()) << c.name;
    EXPECT_TRUE(keyboard_->GetDeviceState(keys)) << c.name;
  }

  // The focus is still on ours_ and the keyboard is acquired, so IsWindow turning false is the one
  // thing that can refuse this read.
  window_.alive = false;
  EXPECT_FALSE(keyboard_->GetDeviceState(keys)) << "our window is gone";
}

TEST_F(KeyboardTest, AcquireNeedsFormatAndForegroundWindow) {
  EXPECT_FALSE(keyboard_->Acquire());
  ASSERT_TRUE(keyboard_->SetDataFormat());
  EXPECT_FALSE(keyboard_->Acquire()) << "no window yet";
  EXPECT_FALSE(keyboard_->SetCooperativeLevel(nullptr, input::kCooperativeExclusiveForeground));
  EXPECT_FALSE(keyboard_->SetCooperativeLevel(&window_, 0));
  ASSERT_TRUE(keyboard_->SetCooperativeLevel(&window_, input::kCooperativeExclusiveForeground));
  EXPECT_TRUE(keyboard_->Acquire());
  EXPECT_TRUE(keyboard_->Unacquire());
  KeyState keys{};
  EXPECT_FALSE(keyboard_->GetDeviceState(keys));
  // Unacquire keeps the format and window, so Acquire alone is enough to read again.
  EXPECT_TRUE(keyboard_->Acquire());
  EXPECT_TRUE(keyboard_->GetDeviceState(keys));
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
  // Swaps the fixture's address match for the real lookup; focus and held keys still come from the
  // fixture.
  source.windowOf = platform::SdlWindowOfSurfaceWindow;
  platform::SdlKeyboard keyboard(source);
  ASSERT_TRUE(keyboard.SetDataFormat());
  EXPECT_FALSE(keyboard.SetCooperativeLevel(&window_, input::kCooperativeExclusiveForeground)) << "not SDL-drawn";
  ASSERT_TRUE(keyboard.SetCooperativeLevel(&drawn, input::kCooperativeExclusiveForeground));
  EXPECT_TRUE(keyboard.Acquire());
  focus_ = other_;
  KeyState keys{};
  EXPECT_FALSE(keyboard.GetDeviceState(keys));
  SDL_DestroyRenderer(renderer);
}

TEST(SdlInputSystem, HasNoKeyboardWithoutSdlVideo) {
  // SDL's state is shared by the whole process, so with video left running by other code this test
  // would not meet the condition it is about.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL video was started elsewhere in this process";
  EXPECT_EQ(platform::SdlInputSystem().CreateKeyboard(), nullptr);
}

}  // namespace
