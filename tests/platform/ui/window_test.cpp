// Child areas: geometry with edges, z-order and hit testing, mouse routing with capture, destruction.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/host_window.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"
#include "platform/ui/ui_fixture.h"

namespace {

using ui_test::Key;
using ui_test::MouseButton;
using ui_test::MouseMove;
using ui_test::Post;
using ui_test::UiTest;

struct MouseCall {
  bool down;
  bool move;
  unsigned flags;
  int x;
  int y;
};

// Takes the mouse on a press and lets it go on the release, as a view window does.
class RecordingWindow : public ui::Window {
 public:
  void OnMouseDown(ui::MouseButton, unsigned flags, int x, int y) override {
    SetCapture();
    calls.push_back({true, false, flags, x, y});
  }
  void OnMouseUp(ui::MouseButton, unsigned flags, int x, int y) override {
    ReleaseCapture();
    calls.push_back({false, false, flags, x, y});
  }
  void OnMouseMove(unsigned flags, int x, int y) override { calls.push_back({false, true, flags, x, y}); }
  std::vector<MouseCall> calls;
};

class WindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dialogOwner_ = std::make_unique<ui::Dialog>(ui_test::kTestDialog);
    ASSERT_TRUE(dialogOwner_->Create(ui_test::kTestDialog, nullptr));
  }
  void TearDown() override {
    dialogOwner_.reset();  // windows go before the window system
    UiTest::TearDown();
  }
  bool MakeChild(ui::Window& w, gfx::PixelRect rect, int id) {
    return w.CreateChild({.visible = true, .sunkenEdge = true}, rect, &dialog(), id);
  }
  Uint32 HostId() const { return dialogOwner_->Host()->Id(); }
  ui::Dialog& dialog() { return *dialogOwner_; }

  std::unique_ptr<ui::Dialog> dialogOwner_;

};

TEST_F(WindowTest, ClientAreaLiesInsideTheEdges) {
  RecordingWindow view;
  ASSERT_TRUE(MakeChild(view, {18, 37, 797, 594}, 1010));
  const gfx::PixelRect outer = view.GetWindowRect();
  EXPECT_EQ(outer.Width(), 779);
  EXPECT_EQ(outer.Height(), 557);
  const gfx::PixelRect client = view.GetClientRect();
  EXPECT_EQ(client.Width(), 775);  // the 2-pixel sunken edge on each side
  EXPECT_EQ(client.Height(), 553);

  RecordingWindow inner;
  ASSERT_TRUE(inner.CreateChild({.visible = true, .thinSunkenEdge = true}, {10, 10, 30, 30}, &view, 7));
  EXPECT_EQ(inner.GetWindowRect().left, 18 + 2 + 10);
  EXPECT_EQ(inner.GetClientRect().Width(), 18);
  gfx::PixelRect r = inner.GetWindowRect();
  view.ScreenToClient(r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(view.GetDlgItem(7), &inner);
  EXPECT_EQ(dialog().GetDlgItem(ui_test::kStaticId)->GetWindowText(), "Static");
}

TEST_F(WindowTest, LaterBroughtToTopLiesAboveAndStaticsLetTheMouseThrough) {
  RecordingWindow field, player1;
  ASSERT_TRUE(MakeChild(field, {18, 37, 797, 594}, 1010));
  ASSERT_TRUE(MakeChild(player1, {9, 13, 204, 176}, 1011));
  field.BringWindowToTop();
  player1.BringWindowToTop();
  const SDL_Point overlap{100, 100};
  EXPECT_EQ(dialog().ChildWindowFromPoint(overlap), &player1);
  field.BringWindowToTop();
  EXPECT_EQ(dialog().ChildWindowFromPoint(overlap), &field);

  // The template's static (at 15, 16 .. 75, 49) is transparent: the window beneath gets the point.
  ui::Window* label = dialog().GetDlgItem(ui_test::kStaticId);
  label->BringWindowToTop();
  EXPECT_EQ(dialog().ChildWindowFromPoint({20, 40}), &field);
  EXPECT_EQ(dialog().ChildWindowFromPoint({20, 20}), &player1);

  field.SetVisible(false);
  EXPECT_EQ(dialog().ChildWindowFromPoint(overlap), &player1);
  EXPECT_EQ(dialog().ChildWindowFromPoint({250, 5}), &dialog());  // background
  EXPECT_EQ(dialog().ChildWindowFromPoint({-1, 5}), nullptr);
}

TEST_F(WindowTest, DragStartedInAViewKeepsReachingItOutside) {
  RecordingWindow field, player1;
  ASSERT_TRUE(MakeChild(field, {18, 37, 797, 594}, 1010));
  ASSERT_TRUE(MakeChild(player1, {9, 13, 204, 176}, 1011));
  Send(MouseButton(HostId(), true, SDL_BUTTON_LEFT, 50, 60));
  Send(MouseMove(HostId(), 400, 300));   // over the field view
  Send(MouseMove(HostId(), -40, 900));   // outside the whole window
  Send(MouseButton(HostId(), true, SDL_BUTTON_RIGHT, -40, 900));
  Send(MouseButton(HostId(), false, SDL_BUTTON_LEFT, -40, 900));
  EXPECT_TRUE(field.calls.empty());
  ASSERT_EQ(player1.calls.size(), 5u);
  // Client coordinates: the view's client area starts at 9 + 2, 13 + 2.
  EXPECT_EQ(player1.calls[0].x, 39);
  EXPECT_EQ(player1.calls[0].y, 45);
  EXPECT_EQ(player1.calls[0].flags, ui::kMkLButton);
  EXPECT_TRUE(player1.calls[1].move);
  EXPECT_EQ(player1.calls[1].x, 389);
  EXPECT_EQ(player1.calls[2].y, 885);
  EXPECT_EQ(player1.calls[3].flags, ui::kMkLButton | ui::kMkRButton);
  // A release reports the buttons still held, without the one released; its own release let go.
  EXPECT_EQ(player1.calls[4].flags, ui::kMkRButton);
  EXPECT_EQ(ui::Window::GetCapture(), nullptr);
  Send(MouseButton(HostId(), false, SDL_BUTTON_RIGHT, 250, 120));
  ASSERT_EQ(field.calls.size(), 1u);  // no capture now: the window under the pointer
  EXPECT_EQ(field.calls[0].flags, 0u);
}

// Keys typed faster than the window handles them queue up with Shift's press and release around
// them; by the time ';' is handled Shift is up again, yet its event says it was held.
TEST_F(WindowTest, AKeysModifiersAreThoseOfItsOwnEvent) {
  class ModsWindow : public ui::Window {
   public:
    bool OnKeyDown(SDL_Keycode) override {
      seen.push_back(ui::WindowSystem::Get().KeyMods());
      return true;
    }
    std::vector<SDL_Keymod> seen;
  } field;
  ASSERT_TRUE(MakeChild(field, {18, 37, 797, 594}, 1010));
  field.SetFocus();
  for (const SDL_Keymod mods : {KMOD_LSHIFT, KMOD_NONE}) {
    SDL_Event key = Key(HostId(), SDLK_SEMICOLON);
    key.key.keysym.mod = mods;
    Send(key);
  }
  EXPECT_EQ(SDL_GetModState(), KMOD_NONE);
  EXPECT_EQ(field.seen, (std::vector<SDL_Keymod>{KMOD_LSHIFT, KMOD_NONE}));
}

TEST_F(WindowTest, DestroyingAParentDestroysItsAreasAndTheirCaptureAndTimers) {
  RecordingWindow view, inner;
  ASSERT_TRUE(MakeChild(view, {10, 10, 100, 100}, 1));
  ASSERT_TRUE(inner.CreateChild({.visible = true}, {5, 5, 20, 20}, &view, 2));
  ASSERT_TRUE(inner.SetTimer(0, 25));
  inner.SetCapture();
  view.DestroyWindow();
  EXPECT_FALSE(view.IsWindow());
  EXPECT_FALSE(inner.IsWindow());
  EXPECT_EQ(dialog().GetDlgItem(1), nullptr);
  EXPECT_EQ(ui::Window::GetCapture(), nullptr);
  EXPECT_TRUE(ui::WindowSystem::Get().Timers().Empty());
  EXPECT_FALSE(inner.CreateChild({.visible = true}, {0, 0, 5, 5}, &view, 3));  // no window to create in
  // The areas still know their renderer until the top-level window is gone: a device may release
  // its frame after its window was destroyed.
  EXPECT_EQ(view.Renderer(), dialog().Host()->Renderer());
}

TEST_F(WindowTest, ComposingWithFramesAndControlsPresents) {
  RecordingWindow view;
  ASSERT_TRUE(MakeChild(view, {10, 10, 110, 90}, 1));
  const gfx::PixelRect client = view.GetClientRect();
  SDL_Texture* frame = SDL_CreateTexture(view.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         client.Width(), client.Height());
  ASSERT_NE(frame, nullptr);
  view.ShowFrame(frame, client);
  EXPECT_TRUE(dialog().Host()->Dirty());
  ui::WindowSystem::Get().ComposeDirty();
  EXPECT_FALSE(dialog().Host()->Dirty());
  view.ForgetFrame(frame);
  SDL_DestroyTexture(frame);
}

// Counts its timer's deliveries and checks each against the grid time it was due at.
class TimedWindow : public ui::Window {
 public:
  void OnTimer(unsigned id) override {
    const auto due = ui::WindowSystem::Get().TimerDue(this, id);
    ++fired;
    onTime = onTime && due.has_value() && *due <= ui::WindowSystem::Clock::now();
  }
  int fired = 0;
  bool onTime = true;
};

// SDL waits in whole milliseconds: the loop asks it for less than the time to the timer and sleeps
// the rest, so the round that waits for a timer fires it, and never before it is due.
TEST_F(WindowTest, ARoundThatWaitsForATimerFiresItWhenItIsDue) {
  TimedWindow clock;
  ASSERT_TRUE(MakeChild(clock, {0, 0, 10, 10}, 2));
  ui::WindowSystem& system = ui::WindowSystem::Get();
  for (unsigned period : {3u, 7u, 12u}) {
    // Nothing queued may end the wait before the timer: only the timer's due time does.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    clock.fired = 0;
    ASSERT_TRUE(clock.SetTimer(1, period));
    system.PumpOnce(std::chrono::milliseconds(100));
    EXPECT_EQ(clock.fired, 1) << period << " ms";
    EXPECT_TRUE(clock.onTime) << period << " ms";
    clock.KillTimer(1);
  }
}

// Shows its frame as it stands, as a view window with a viewport does.
class FrameWindow : public ui::Window {
 public:
  bool OnEraseBkgnd(ui::Painter&) override { return true; }
};

std::vector<Uint32> WindowPixels(SDL_Renderer* renderer, int width, int height) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(width * height));
  const SDL_Rect all{0, 0, width, height};
  EXPECT_EQ(SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0) << SDL_GetError();
  return pixels;
}

void Fill(SDL_Renderer* renderer, SDL_Texture* texture, Uint8 red, Uint8 blue) {
  SDL_SetRenderTarget(renderer, texture);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, red, 40, blue, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, nullptr);
}

// Only the part of a frame said to have changed is composed again: there the window shows what
// composing everything shows (the static control the view lies over included), elsewhere what it
// showed before, until the whole window is composed. The frame is drawn at the size the window shows
// its client area at, and the part is in its pixels.
void ExpectFrameComposedOnlyInPart(ui::HostWindow& host, FrameWindow& view) {
  SDL_Renderer* renderer = view.Renderer();
  const SDL_Point size = view.FrameSize();
  SDL_Texture* frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
  ASSERT_NE(frame, nullptr);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const SDL_Point laidOut = view.ClientToScreen({0, 0});
  const gfx::PixelRect client = view.GetClientRect();
  const SDL_Rect shown = host.Shown().Rect({laidOut.x, laidOut.y, client.Width(), client.Height()});
  EXPECT_EQ(shown.w, size.x);
  EXPECT_EQ(shown.h, size.y);
  const auto at = [&](int x, int y) { return static_cast<std::size_t>((shown.y + y) * width + shown.x + x); };

  Fill(renderer, frame, 200, 0);
  view.ShowFrame(frame, {0, 0, size.x, size.y});
  ui::WindowSystem::Get().ComposeDirty();
  const std::vector<Uint32> before = WindowPixels(renderer, width, height);

  Fill(renderer, frame, 0, 200);
  const gfx::PixelRect part{0, 3, 40, 30};
  view.ShowFrame(frame, part);
  EXPECT_TRUE(host.Dirty());
  ui::WindowSystem::Get().ComposeDirty();
  const std::vector<Uint32> inParts = WindowPixels(renderer, width, height);
  host.Invalidate();
  ui::WindowSystem::Get().ComposeDirty();
  const std::vector<Uint32> whole = WindowPixels(renderer, width, height);

  int wrongInside = 0;
  int changedOutside = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto i = static_cast<std::size_t>(y * width + x);
      const int cx = x - shown.x;
      const int cy = y - shown.y;
      const bool inside = cx >= part.left && cx < part.right && cy >= part.top && cy < part.bottom;
      wrongInside += inside && inParts[i] != whole[i] ? 1 : 0;
      changedOutside += !inside && inParts[i] != before[i] ? 1 : 0;
    }
  }
  EXPECT_EQ(wrongInside, 0);
  EXPECT_EQ(changedOutside, 0);
  EXPECT_NE(inParts[at(50, 50)], whole[at(50, 50)]) << "outside the part the old frame still shows";
  view.ForgetFrame(frame);
  SDL_DestroyTexture(frame);
}

TEST_F(WindowTest, AFrameChangedInPartIsComposedOnlyThere) {
  FrameWindow view;
  ASSERT_TRUE(MakeChild(view, {10, 10, 110, 90}, 1));
  ExpectFrameComposedOnlyInPart(*dialog().Host(), view);
}

// Shown one and a half times its size and centred, with margins on the left and right.
TEST_F(WindowTest, AFrameChangedInPartIsComposedOnlyThereInAScaledWindow) {
  FrameWindow view;
  ASSERT_TRUE(MakeChild(view, {11, 9, 111, 89}, 1));
  ui::HostWindow& host = *dialog().Host();
  host.AllowScaling();
  SDL_SetWindowSize(host.SdlWindow(), 470, 245);
  SDL_PumpEvents();
  host.Compose();
  ASSERT_FALSE(host.Shown().IsIdentity());
  ExpectFrameComposedOnlyInPart(host, view);
}

}  // namespace
