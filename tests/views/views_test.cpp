// The field and player views: following the robots, the drag zoom from pixel positions, one frame.
#include <gtest/gtest.h>

#include <cmath>

#include "views/field_view.h"
#include "gfx/recording_device.h"
#include "views/view_sizes.h"
#include "objects/texture_numbers.h"
#include "support/match_fixture.h"

namespace {

// A player view whose pixels are not square to its world rectangle, so the aspect fitting shows: 200 x 160
// pixels asked to show (-5, -5, 5, 5), which it widens to (-5, -5, 7.5, 5).
void MakePlayerView(GameView& view) {
  view.width = 200;
  view.height = 160;
  view.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
}

void ExpectVisible(const DeviceViewport& view, float left, float bottom, float right, float top) {
  EXPECT_NEAR(view.visibleExtents.left, left, 1e-5f);
  EXPECT_NEAR(view.visibleExtents.bottom, bottom, 1e-5f);
  EXPECT_NEAR(view.visibleExtents.right, right, 1e-5f);
  EXPECT_NEAR(view.visibleExtents.top, top, 1e-5f);
}

TEST(GameViewTest, DragZoomFollowsTheBandAroundThePressPoint) {
  struct Case {
    int moveX;
    float factor;
  };
  // The band's right end asks for 0.2, which would show 2 units of height: the view stops at 4.
  const Case cases[] = {{60, 1.4f}, {20, 1.8f}, {-300, 1.8f}, {180, 0.4f}, {900, 0.4f}, {100, 1.0f}, {140, 0.6f}};
  for (const Case& c : cases) {
    GameView view;
    MakePlayerView(view);
    view.OnMouseButton(true, kMouseLeftButton, 100, 30);
    view.OnMouseMove(kMouseLeftButton, c.moveX, 90);  // the vertical position plays no part
    const float w = 12.5f * c.factor;
    const float h = 10.0f * c.factor;
    ExpectVisible(view, 1.25f - w / 2, -h / 2, 1.25f + w / 2, h / 2);
  }
}

TEST(GameViewTest, ZoomIsRelativeToThePressNotCumulative) {
  GameView view;
  MakePlayerView(view);
  view.OnMouseButton(true, kMouseLeftButton, 100, 30);
  view.OnMouseMove(kMouseLeftButton, 150, 30);
  ExpectVisible(view, -1.875f, -2.5f, 4.375f, 2.5f);  // half the size at the press about the same centre
  view.OnMouseMove(kMouseLeftButton, 100, 30);
  ExpectVisible(view, -5.0f, -5.0f, 7.5f, 5.0f);
}

TEST(GameViewTest, OnlyALeftButtonDragZoomsButAnyPressStartsIt) {
  GameView view;
  MakePlayerView(view);
  view.OnMouseButton(true, kMouseRightButton, 100, 30);
  view.OnMouseMove(kMouseRightButton, 20, 30);
  ExpectVisible(view, -5.0f, -5.0f, 7.5f, 5.0f);
  view.OnMouseMove(kMouseLeftButton, 20, 30);  // left held now: relative to the right-button press
  ExpectVisible(view, 1.25f - 11.25f, -9.0f, 1.25f + 11.25f, 9.0f);
  view.OnMouseButton(false, kMouseRightButton | kMouseLeftButton, 300, 30);  // the left one is still held
  view.OnMouseMove(kMouseLeftButton, 60, 30);
  ExpectVisible(view, 1.25f - 8.75f, -7.0f, 1.25f + 8.75f, 7.0f);
  view.OnMouseButton(false, kMouseLeftButton, 300, 30);  // a release changes nothing
  EXPECT_NEAR(view.dragWidth, 12.5f, 1e-6f);
}

// A drag that the view did not see begin (pressed on the margin or a panel label, or already over
// when it comes back) never zooms it: its zoom map is unset or stale.
TEST(GameViewTest, OnlyADragBegunByAPressInTheViewZoomsIt) {
  GameView fresh;
  MakePlayerView(fresh);
  fresh.OnMouseMove(kMouseLeftButton, 20, 30);
  ExpectVisible(fresh, -5.0f, -5.0f, 7.5f, 5.0f);

  GameView view;
  MakePlayerView(view);
  view.OnMouseButton(true, kMouseLeftButton, 100, 30);
  view.OnMouseButton(false, kMouseLeftButton, 100, 30);
  view.OnMouseMove(kMouseLeftButton, 20, 30);  // the left button pressed elsewhere
  ExpectVisible(view, -5.0f, -5.0f, 7.5f, 5.0f);
  view.OnMouseButton(true, kMouseLeftButton, 100, 30);
  view.OnMouseButton(false, 0, 0, 0);  // the window lost the mouse to another one
  view.OnMouseMove(kMouseLeftButton, 20, 30);
  ExpectVisible(view, -5.0f, -5.0f, 7.5f, 5.0f);
}

// Each drag starts from the size the last one left, so repeated drags would shrink a view to nothing
// or grow it without end; it stops where its robot is still to be seen and comes back from there.
TEST(GameViewTest, RepeatedDragsStopWithinTheSpansAndZoomBackFromThere) {
  struct Case {
    const char* name;
    int towards;
    float shorterSide;
    float longerSide;
  };
  for (const Case c : {Case{"in", 180, 4.0f, 5.0f}, Case{"out", 20, 80.0f, 100.0f}}) {
    SCOPED_TRACE(c.name);
    GameView view;
    MakePlayerView(view);
    for (int drag = 0; drag < 40; ++drag) {
      view.OnMouseButton(true, kMouseLeftButton, 100, 30);
      view.OnMouseMove(kMouseLeftButton, c.towards, 30);
      view.OnMouseButton(false, kMouseLeftButton, c.towards, 30);
    }
    float w = 0.0f;
    float h = 0.0f;
    view.GetVisibleSize(w, h);
    EXPECT_NEAR(h, c.shorterSide, 1e-3f);
    EXPECT_NEAR(w, c.longerSide, 1e-3f);
    float cx = 0.0f;
    float cy = 0.0f;
    view.GetViewCentre(cx, cy);
    EXPECT_NEAR(cx, 1.25f, 1e-3f);
    EXPECT_NEAR(cy, 0.0f, 1e-3f);
    view.OnMouseButton(true, kMouseLeftButton, 100, 30);
    view.OnMouseMove(kMouseLeftButton, 200 - c.towards, 30);  // the other way
    float back = 0.0f;
    view.GetVisibleSize(back, h);
    EXPECT_GT(std::abs(back - w), 0.3f * w);
  }
}

TEST(GameViewTest, NothingHappensBeforeAWindowIsAttached) {
  GameView view;
  view.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
  view.OnMouseButton(true, kMouseLeftButton, 100, 30);
  EXPECT_EQ(view.dragWidth, 0.0f);
}

TEST(FieldViewTest, DraggingOverTheFieldChangesNothing) {
  FieldView view;
  MakePlayerView(view);
  view.OnMouseButton(true, kMouseLeftButton, 100, 30);
  view.OnMouseMove(kMouseLeftButton, 20, 30);
  ExpectVisible(view, -5.0f, -5.0f, 7.5f, 5.0f);
}

TEST(FieldViewTest, CentringAPlayerViewKeepsItsSize) {
  FieldView field;
  GameView left;
  MakePlayerView(left);
  field.SetLeftView(&left);
  field.CentreLeftView(10.0f, 20.0f);
  ExpectVisible(left, 3.75f, 15.0f, 16.25f, 25.0f);
  field.CentreRightView(1.0f, 1.0f);  // no right view: nothing to move
}

class ViewsDrivenByTheTickTest : public MatchFixture {};

TEST_F(ViewsDrivenByTheTickTest, TheTickMovesTheRealViews) {
  FieldView fieldView;
  GameView player1;
  GameView player2;
  for (GameView* view : {static_cast<GameView*>(&fieldView), &player1, &player2}) view->world = &world;
  fieldView.width = view_sizes::kFieldWidth;
  fieldView.height = view_sizes::kFieldHeight;
  player1.width = player2.width = view_sizes::kPlayerWidth;
  player1.height = player2.height = view_sizes::kPlayerHeight;
  player1.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
  player2.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
  fieldView.SetExtents(-430.0f, -300.0f, 430.0f, 300.0f);
  fieldView.SetLeftView(&player1);
  fieldView.SetRightView(&player2);
  float w = 0.0f;
  float h = 0.0f;
  player1.GetVisibleSize(w, h);

  GameTick viewTick(TickLinks{&world, &fieldView, &sounds, {}, {}});
  viewTick.Run(TickCommands{});
  EXPECT_NEAR(fieldView.requestedExtents.right, 43.0f * 9.9f, 1e-3f);
  float cx = 0.0f;
  float cy = 0.0f;
  player1.GetViewCentre(cx, cy);
  EXPECT_NEAR(cx, -11.3f + 2.5f, 1e-5f);
  EXPECT_NEAR(cy, -11.5f + 3.5f, 1e-5f);
  float w2 = 0.0f;
  float h2 = 0.0f;
  player1.GetVisibleSize(w2, h2);
  EXPECT_NEAR(w2, w, 1e-5f);
  EXPECT_NEAR(h2, h, 1e-5f);
}

TEST(GameViewTest, AFrameClearsDrawsTheWorldAndPresents) {
  World world;
  GameView view;
  view.world = &world;
  view.SetClearColor(0.0f, 0.0f, 0.1f);
  auto* device = new gfx::RecordingDevice();
  view.device = gfx::Ref<gfx::Device>(device);
  view.width = 200;
  view.height = 160;
  view.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
  view.BeginFrame();
  view.DrawScene();
  view.EndFrame();
  ASSERT_GE(device->calls.size(), 4u);
  const auto clears = device->CallsOf(gfx::DeviceOp::ClearTarget);
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].color, 25u);
  std::vector<gfx::DeviceOp> order;
  for (const gfx::DeviceCall& call : device->calls) {
    if (call.op == gfx::DeviceOp::ClearTarget || call.op == gfx::DeviceOp::BeginScene ||
        call.op == gfx::DeviceOp::EndScene || call.op == gfx::DeviceOp::Present) {
      order.push_back(call.op);
    }
  }
  EXPECT_EQ(order, (std::vector<gfx::DeviceOp>{gfx::DeviceOp::ClearTarget, gfx::DeviceOp::BeginScene,
                                               gfx::DeviceOp::EndScene, gfx::DeviceOp::Present}));
  EXPECT_GT(device->CallsOf(gfx::DeviceOp::DrawPrimitives).size(), 10u);
}

// Without a device of its own the view has nothing to draw through, and its world is not drawn at all
// (drawing would pick the flash's picture).
TEST(GameViewTest, AViewWithoutADeviceDrawsNothing) {
  World world;
  world.bomber.dropBomb = true;
  GameView view;
  view.world = &world;
  view.DrawScene();
  EXPECT_EQ(world.flash.GetTextureIndex(), kTextureTransparent);
}

}  // namespace
