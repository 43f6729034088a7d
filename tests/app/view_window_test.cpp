// View windows: replacing placeholders, hosting a viewport, refresh and paint paths, mouse forwarding.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/view_window.h"
#include "views/game_view.h"
#include "platform/ui/host_window.h"
#include "app/app_fixture.h"
#include "platform/ui/sdl_events.h"

namespace {

using app_test::AppTest;

// Records what the ViewWindow under test asks of its viewport: one letter per frame stage and one
// entry per mouse call, kept in call order. Tests compare these records after each step and clear
// them in between, so that one step's calls are not mistaken for the next one's.
class FakeViewport : public RenderViewport {
 public:
  bool IsInitialized() override { return initialized; }
  // Counts failed calls too. A failure leaves `initialized` false, so IsInitialized keeps telling
  // the window that this viewport is not ready.
  bool Initialize(gfx::WindowHandle) override {
    ++initializeCalls;
    initialized = succeed;
    return succeed;
  }
  void SetSize(int, int) override {}
  void BeginFrame() override { calls += "B"; }
  void DrawScene() override { calls += "D"; }
  void EndFrame() override { calls += "E"; }
  void OnMouseButton(bool down, unsigned flags, int x, int y) override {
    buttons.push_back({down, flags, x, y});
  }
  void OnMouseMove(unsigned flags, int x, int y) override { moves.push_back({false, flags, x, y}); }

  struct Mouse {
    bool down;
    unsigned flags;
    int x;
    int y;
  };
  bool succeed = true;
  bool initialized = false;
  int initializeCalls = 0;
  // One whole frame reads "BDE". Comparing the full string catches a missing stage, a wrong order
  // and a second frame ("BDEBDE") alike.
  std::string calls;
  std::vector<Mouse> buttons;
  std::vector<Mouse> moves;
};

class ViewWindowTest : public AppTest {
 protected:
  // The base fixture comes first because the dialog is built on what it sets up. If Create fails,
  // the fatal assertion makes gtest skip the test body, so tests may use Main() unchecked.
  void SetUp() override {
    AppTest::SetUp();
    main_ = std::make_unique<ui::Dialog>(resources::kMainDialog);
    ASSERT_TRUE(main_->Create(resources::kMainDialog, nullptr));
  }
  // Undoes SetUp in reverse. Left to the unique_ptr's own destructor, the dialog would outlive
  // AppTest::TearDown.
  void TearDown() override {
    main_.reset();
    AppTest::TearDown();
  }
  ui::Dialog& Main() { return *main_; }
  void Compose() { Main().Host()->Compose(); }
  Uint32 HostId() { return Main().Host()->Id(); }

  std::unique_ptr<ui::Dialog> main_;
};

TEST_F(ViewWindowTest, TakesThePlaceholdersPlaceStylesAndIdAndLiesAboveEarlierOnes) {
  // Locals of the test body are destroyed before TearDown resets the main dialog, so the views go
  // before their parent.
  ViewWindow field(true), player1(true);
  ASSERT_TRUE(field.ReplaceDialogControl(&Main(), resources::kFieldPlaceholder));
  ASSERT_TRUE(player1.ReplaceDialogControl(&Main(), resources::kPlayer1Placeholder));
  EXPECT_EQ(Main().GetDlgItem(resources::kFieldPlaceholder), &field);
  const gfx::PixelRect r = field.GetWindowRect();
  EXPECT_EQ(r.left, 18);
  EXPECT_EQ(r.top, 37);
  EXPECT_EQ(r.Width(), 779);
  EXPECT_EQ(r.Height(), 557);
  EXPECT_EQ(field.Style(), (ui::WindowStyle{.visible = true, .sunkenEdge = true}));
  // The sunken edge takes 2 pixels on each side: 779 - 2 - 2 = 775.
  EXPECT_EQ(field.GetClientRect().Width(), 775);
  EXPECT_EQ(Main().ChildWindowFromPoint({100, 100}), &player1);  // both cover it; player 1 came later

  // An id with no control in the dialog gives false and no window, and the user is shown no
  // message.
  ViewWindow missing(true);
  EXPECT_FALSE(missing.ReplaceDialogControl(&Main(), 4242));
  EXPECT_FALSE(missing.IsWindow());
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ViewWindowTest, AttachingTheSameViewportTwiceInitialisesItOnce) {
  ViewWindow window(true);
  ASSERT_TRUE(window.ReplaceDialogControl(&Main(), resources::kFieldPlaceholder));
  FakeViewport viewport;
  EXPECT_TRUE(window.AttachViewport(&viewport));
  EXPECT_TRUE(window.AttachViewport(&viewport));
  // Initialize counts every call, so 1 proves that the second attach returned true without
  // reaching it.
  EXPECT_EQ(viewport.initializeCalls, 1);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ViewWindowTest, AFailedAttachReportsAndKeepsThePlaceholderPicture) {
  ViewWindow window(true);
  ASSERT_TRUE(window.ReplaceDialogControl(&Main(), resources::kFieldPlaceholder));
  FakeViewport viewport;
  // Makes Initialize refuse. The window must then drop the viewport pointer, which is what lets
  // painting fall back to the placeholder picture, and report exactly one message.
  viewport.succeed = false;
  EXPECT_FALSE(window.AttachViewport(&viewport));
  EXPECT_EQ(window.viewport, nullptr);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "D3D device initialization failed - Error attaching to window!");
  EXPECT_EQ(messages.messages[0].caption, "UIWindow::AttachViewport");
  EXPECT_EQ(messages.messages[0].icon, report::MessageIcon::Stop);

  Compose();
  // Outer rectangle 18, 37 .. 797, 594; the client area begins 2 pixels in, at 20, 39.
  const SDL_Color corner = PixelAt(Main(), 20, 39);  // where the cross starts
  // The sum reaches 765 only when all three channels are 255, so this means pure white; the sum of
  // 0 below likewise means pure black.
  EXPECT_EQ(corner.r + corner.g + corner.b, 3 * 255);
  // Client point 280, 111. A line from corner to corner of the client area passes about y 200 at
  // that x, so this pixel shows the bare background.
  const SDL_Color field = PixelAt(Main(), 300, 150);
  EXPECT_EQ(field.r + field.g + field.b, 0);
  // The text sits in a white box about the centre of the rectangle (387, 276 in the client).
  std::vector<bool> isWhite;
  // Reads one row of 320 pixels, client row 277, just below the centre. The centre lies at x 387 +
  // 20 = 407, well inside 250 to 569.
  for (int x = 250; x < 570; ++x) {
    const SDL_Color c = PixelAt(Main(), x, 39 + 277);
    isWhite.push_back(c.r == 255 && c.g == 255 && c.b == 255);
  }
  const auto first = std::find(isWhite.begin(), isWhite.end(), true);
  // base() turns the reverse iterator into the position just past the last white pixel, so first
  // to last spans the whole box. With no white at all, first is the end and last the beginning,
  // and the assertion below fails instead of counting over a bad range.
  const auto last = std::find(isWhite.rbegin(), isWhite.rend(), true).base();
  ASSERT_LT(first, last);
  EXPECT_GT(last - first, 120);  // about as wide as the text
  EXPECT_GT(std::count(first, last, false), 10);  // the letters, black on the white
}

TEST_F(ViewWindowTest, RefreshDrawsAFrameNowAndPaintingLeavesItToRefresh) {
  struct Case {
    bool externalRefresh;
    const char* afterCompose;
  };
  // With external refresh, composing must draw nothing; without it, composing draws one frame.
  // Each case takes its own placeholder, since the first one has been replaced by the time the
  // second case runs.
  for (const Case c : {Case{true, ""}, Case{false, "BDE"}}) {
    ViewWindow window(c.externalRefresh);
    ASSERT_TRUE(window.ReplaceDialogControl(&Main(), c.externalRefresh ? resources::kFieldPlaceholder
                                                                       : resources::kPlayer1Placeholder));
    FakeViewport viewport;
    ASSERT_TRUE(window.AttachViewport(&viewport));
    Compose();  // covering and uncovering the window
    EXPECT_EQ(viewport.calls, c.afterCompose);
    viewport.calls.clear();
    window.Refresh();
    EXPECT_EQ(viewport.calls, "BDE");
    // The viewport is not detached by the test, so the empty record below shows that Refresh
    // checks for a live window before drawing.
    window.DestroyWindow();
    viewport.calls.clear();
    window.Refresh();
    EXPECT_EQ(viewport.calls, "");
  }
}

TEST_F(ViewWindowTest, RefreshWithoutAViewportOnlyInvalidates) {
  ViewWindow window(true);
  ASSERT_TRUE(window.ReplaceDialogControl(&Main(), resources::kFieldPlaceholder));
  // Composing first clears the dirty mark, so the mark found at the end can only come from
  // Refresh.
  Compose();
  EXPECT_FALSE(Main().Host()->Dirty());
  window.Refresh();
  EXPECT_TRUE(Main().Host()->Dirty());
}

TEST_F(ViewWindowTest, AReleaseReachesTheViewportWithItsButtonBitAndTheDragStaysCaptured) {
  struct Case {
    Uint8 button;
    unsigned bit;
  };
  ViewWindow window(true);
  ASSERT_TRUE(window.ReplaceDialogControl(&Main(), resources::kPlayer1Placeholder));
  FakeViewport viewport;
  ASSERT_TRUE(window.AttachViewport(&viewport));
  for (const Case c : {Case{SDL_BUTTON_LEFT, ui::kMkLButton}, Case{SDL_BUTTON_RIGHT, ui::kMkRButton},
                       Case{SDL_BUTTON_MIDDLE, ui::kMkMButton}}) {
    viewport.buttons.clear();
    // 50, 60 lies inside player 1's view (9, 13 to 204, 176). The release at 700, 500 lies outside
    // it and arrives only through the capture taken here.
    ui::WindowSystem::Get().Dispatch(ui_test::MouseButton(HostId(), true, c.button, 50, 60));
    EXPECT_EQ(ui::Window::GetCapture(), &window);
    ui::WindowSystem::Get().Dispatch(ui_test::MouseButton(HostId(), false, c.button, 700, 500));  // released far outside
    EXPECT_EQ(ui::Window::GetCapture(), nullptr);
    ASSERT_EQ(viewport.buttons.size(), 2u);
    EXPECT_TRUE(viewport.buttons[0].down);
    EXPECT_EQ(viewport.buttons[0].flags, c.bit);
    EXPECT_EQ(viewport.buttons[0].x, 50 - 11);  // client coordinates: the view's client starts at 11, 15
    EXPECT_EQ(viewport.buttons[0].y, 60 - 15);
    EXPECT_FALSE(viewport.buttons[1].down);
    // A release carries the bit of the button going up, although that button is no longer held
    // afterwards.
    EXPECT_EQ(viewport.buttons[1].flags, c.bit);
    // 689 is far past the client width of 195 - 4 = 191: captured positions are passed on without
    // clamping.
    EXPECT_EQ(viewport.buttons[1].x, 700 - 11);
  }
}

TEST_F(ViewWindowTest, TheDragKeepsTheMouseUntilItsLastButtonIsUpOrAnotherWindowTakesIt) {
  ViewWindow window(true);
  ASSERT_TRUE(window.ReplaceDialogControl(&Main(), resources::kPlayer1Placeholder));
  FakeViewport viewport;
  ASSERT_TRUE(window.AttachViewport(&viewport));
  auto send = [](const SDL_Event& e) { ui::WindowSystem::Get().Dispatch(e); };
  send(ui_test::MouseButton(HostId(), true, SDL_BUTTON_LEFT, 50, 60));
  // This press is outside the view and reaches it only because the left button already holds the
  // capture.
  send(ui_test::MouseButton(HostId(), true, SDL_BUTTON_RIGHT, 700, 500));
  send(ui_test::MouseButton(HostId(), false, SDL_BUTTON_LEFT, 700, 500));
  EXPECT_EQ(ui::Window::GetCapture(), &window);  // the right button still drags
  send(ui_test::MouseButton(HostId(), false, SDL_BUTTON_RIGHT, 700, 500));
  EXPECT_EQ(ui::Window::GetCapture(), nullptr);
  ASSERT_EQ(viewport.buttons.size(), 4u);
  // Flags on a release describe the buttons held just before it: both for the left release, then
  // only the right.
  EXPECT_EQ(viewport.buttons[2].flags, ui::kMkLButton | ui::kMkRButton);
  EXPECT_EQ(viewport.buttons[3].flags, ui::kMkRButton);

  // A message box takes the mouse in the middle of a drag: the viewport hears that nothing is held.
  send(ui_test::MouseButton(HostId(), true, SDL_BUTTON_LEFT, 50, 60));
  // The first drag left entries 0 to 3 and the new press is entry 4, so entry 5 is the release the
  // viewport hears when capture is lost.
  ui::WindowSystem::Get().ReleaseCapture();
  ASSERT_EQ(viewport.buttons.size(), 6u);
  EXPECT_FALSE(viewport.buttons[5].down);
  EXPECT_EQ(viewport.buttons[5].flags, 0u);
  send(ui_test::MouseButton(HostId(), false, SDL_BUTTON_LEFT, 700, 500));  // over the dialog, not the view
  EXPECT_EQ(viewport.buttons.size(), 6u);
}

// The real player view in its window: a drag pressed on the dialog's margin and moved into the view,
// or pressed on the field view beneath it, leaves its zoom alone; one pressed in it zooms.
TEST_F(ViewWindowTest, OnlyADragPressedInAPlayerViewZoomsIt) {
  ViewWindow window(true);
  ASSERT_TRUE(window.ReplaceDialogControl(&Main(), resources::kPlayer1Placeholder));
  // Declared before the view, which keeps a pointer to it, so it is destroyed after the view.
  GraphicsHost graphics(Services().createGraphics);
  ASSERT_TRUE(graphics.Startup());
  GameView view;
  view.graphicsHost = &graphics;
  ASSERT_TRUE(window.AttachViewport(&view));
  view.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
  float width = 0.0f;
  float height = 0.0f;
  // The starting width is read back, not taken as 10 from the extents, and the zoom is checked as
  // a ratio to it.
  view.GetVisibleSize(width, height);
  auto send = [](const SDL_Event& e) { ui::WindowSystem::Get().Dispatch(e); };
  auto visibleWidth = [&view] {
    float w = 0.0f;
    float h = 0.0f;
    view.GetVisibleSize(w, h);
    return w;
  };
  // Outer rectangle of player 1's view: 9, 13 .. 204, 176.
  send(ui_test::MouseButton(HostId(), true, SDL_BUTTON_LEFT, 100, 90));
  send(ui_test::MouseMove(HostId(), 140, 90));
  send(ui_test::MouseButton(HostId(), false, SDL_BUTTON_LEFT, 140, 90));
  const float zoomed = visibleWidth();
  // Dragging 40 pixels to the right, from 100 to 140, leaves 0.6 of the starting width visible.
  EXPECT_NEAR(zoomed, 0.6f * width, 1e-4f);
  // 4, 90 is left of the view's edge at 9; 100, 300 is below its bottom at 176. The first move
  // enters the view and the second travels 90 pixels within it, so a view that followed moves
  // without its own press would zoom here.
  for (const SDL_Point press : {SDL_Point{4, 90}, SDL_Point{100, 300}}) {
    send(ui_test::MouseButton(HostId(), true, SDL_BUTTON_LEFT, press.x, press.y));
    send(ui_test::MouseMove(HostId(), 100, 90));
    send(ui_test::MouseMove(HostId(), 190, 90));
    send(ui_test::MouseButton(HostId(), false, SDL_BUTTON_LEFT, 190, 90));
    EXPECT_FLOAT_EQ(visibleWidth(), zoomed) << "pressed at " << press.x << ", " << press.y;
  }
}

TEST_F(ViewWindowTest, WithoutAViewportTheMouseIsNotTaken) {
  ViewWindow window(true);
  ASSERT_TRUE(window.ReplaceDialogControl(&Main(), resources::kPlayer1Placeholder));
  // The same press starts a drag in the tests above; the only difference here is that no viewport
  // is attached.
  ui::WindowSystem::Get().Dispatch(ui_test::MouseButton(HostId(), true, SDL_BUTTON_LEFT, 50, 60));
  EXPECT_EQ(ui::Window::GetCapture(), nullptr);
}

TEST_F(ViewWindowTest, ControlDialogTakesThePlaceholdersRectangle) {
  ui::Dialog panel(resources::kControlPanel);
  CreateControlDialog(&Main(), resources::kControlPanelPlaceholder, resources::kControlPanel, &panel);
  ASSERT_TRUE(panel.IsWindow());
  // Unlike a ViewWindow, the control dialog does not take over the placeholder's id, so looking
  // that id up finds nothing.
  EXPECT_EQ(Main().GetDlgItem(resources::kControlPanelPlaceholder), nullptr);
  const gfx::PixelRect r = panel.GetWindowRect();
  EXPECT_EQ(r.left, 287);
  EXPECT_EQ(r.top, 13);
  EXPECT_EQ(r.Width(), 240);
  EXPECT_EQ(r.Height(), 154);
  EXPECT_TRUE(panel.IsWindowVisible());
  // Last among the children, so it lies above the earlier ones.
  EXPECT_EQ(Main().Children().back(), &panel);

  // Creation fails for this id and must give one message, without the Stop icon that a failed
  // attach shows.
  ui::Dialog broken(9999);
  CreateControlDialog(&Main(), resources::kFieldPlaceholder, 9999, &broken);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "Creation of control Dialog Failed!!");
  EXPECT_EQ(messages.messages[0].caption, "Gridbrawl");
  EXPECT_EQ(messages.messages[0].icon, report::MessageIcon::None);
}

}  // namespace
