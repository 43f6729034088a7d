// A window shown larger or smaller than it is laid out: one factor, centred between dark margins,
// texts rasterised at the scaled size rather than stretched, and the mouse mapped back.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "platform/ui/host_window.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/scaling.h"
#include "platform/ui/ui_fixture.h"

namespace {

using ui::Scaling;
using ui_test::MouseButton;

TEST(ScalingTest, FitsByOneFactorCentredAndIsTheIdentityAtTheLaidOutSize) {
  struct Case {
    SDL_Point output;
    float factor;
    SDL_Point origin;  // where the laid-out (0, 0) lands
    SDL_Point end;     // and (816, 609)
  };
  const Case cases[] = {
      {{816, 609}, 1.0f, {0, 0}, {816, 609}},
      {{1632, 1218}, 2.0f, {0, 0}, {1632, 1218}},
      {{1920, 1080}, 1080.0f / 609.0f, {236, 0}, {1683, 1080}},
      {{816, 1000}, 1.0f, {0, 195}, {816, 804}},
      {{408, 305}, 0.5f, {0, 0}, {408, 305}},
  };
  for (const Case& c : cases) {
    const Scaling scaling = Scaling::Fit({816, 609}, c.output);
    EXPECT_FLOAT_EQ(scaling.Factor(), c.factor) << c.output.x << "x" << c.output.y;
    EXPECT_EQ(scaling.X(0), c.origin.x) << c.output.x;
    EXPECT_EQ(scaling.Y(0), c.origin.y) << c.output.y;
    EXPECT_EQ(scaling.X(816), c.end.x) << c.output.x;
    EXPECT_EQ(scaling.Y(609), c.end.y) << c.output.y;
  }
  EXPECT_TRUE(Scaling::Fit({816, 609}, {816, 609}).IsIdentity());
  EXPECT_FALSE(Scaling::Fit({816, 609}, {816, 1000}).IsIdentity());
}

TEST(ScalingTest, RectanglesThatMeetStillMeetAndEveryPixelMapsBackToTheOneItShows) {
  const Scaling scaling = Scaling::Fit({816, 609}, {1920, 1080});
  for (int x = 0; x < 816; x += 7) {
    const SDL_Rect left = scaling.Rect({x - 5, 10, 5, 3});
    const SDL_Rect right = scaling.Rect({x, 10, 4, 3});
    EXPECT_EQ(left.x + left.w, right.x) << x;
  }
  for (int px = 0; px < 1920; ++px) {
    const int laid = scaling.ToLaidOut({px, 500}).x;
    EXPECT_LE(scaling.X(laid), px) << px;
    EXPECT_GT(scaling.X(laid + 1), px) << px;
    EXPECT_EQ(laid >= 0 && laid < 816, px >= 236 && px < 1683) << px;
  }
}

class ScaledWindowTest : public ui_test::UiTest {
 protected:
  class Recorder : public ui::Dialog {
   public:
    Recorder() : ui::Dialog(ui_test::kTestDialog) {}
    void OnCommand(int id, int code) override {
      commands.push_back(id);
      ui::Dialog::OnCommand(id, code);
    }
    std::vector<int> commands;
  };

  // The test dialog (300 x 163 pixels) shown at this size, composed.
  void ShowAt(int width, int height) {
    ui::HostWindow& host = *dialog.Host();
    host.AllowScaling();
    SDL_SetWindowSize(host.SdlWindow(), width, height);
    SDL_PumpEvents();
    host.Compose();
  }
  SDL_Color Pixel(int x, int y) {
    Uint32 pixel = 0;
    const SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(dialog.Host()->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    SDL_Color c;
    std::memcpy(&c, &pixel, 4);
    return c;
  }
  // The dark text pixels of a box of the window: their bounding height, and the share of 2 x 2
  // blocks among them that are not one flat colour (a text stretched by two has none).
  struct Ink {
    int height = 0;
    float mixedBlocks = 0.0f;
  };
  Ink InkIn(SDL_Rect box) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(box.w * box.h));
    SDL_RenderReadPixels(dialog.Host()->Renderer(), &box, SDL_PIXELFORMAT_RGBA32, pixels.data(), box.w * 4);
    const auto dark = [&](int x, int y) {
      Uint8 rgba[4];
      std::memcpy(rgba, &pixels[static_cast<std::size_t>(y * box.w + x)], 4);
      return rgba[0] + rgba[1] + rgba[2] < 3 * 160;
    };
    int top = box.h, bottom = -1, blocks = 0, mixed = 0;
    for (int y = 0; y + 1 < box.h; y += 2) {
      for (int x = 0; x + 1 < box.w; x += 2) {
        const int inked = dark(x, y) + dark(x + 1, y) + dark(x, y + 1) + dark(x + 1, y + 1);
        if (inked == 0) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
        ++blocks;
        mixed += inked != 4;
      }
    }
    return {bottom - top + 1, blocks > 0 ? static_cast<float>(mixed) / static_cast<float>(blocks) : 0.0f};
  }

  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(dialog.Create(ui_test::kTestDialog, nullptr));
  }
  // The window and its font go before the window system does.
  void TearDown() override {
    recorder_.reset();
    UiTest::TearDown();
  }

  std::optional<Recorder> recorder_{std::in_place};
  Recorder& dialog = *recorder_;
};

TEST_F(ScaledWindowTest, AClickLandsOnTheButtonWhereItIsDrawnScaled) {
  ShowAt(600, 326);
  // "Push" lies at 90, 16 .. 150, 39 as laid out: at 180, 32 .. 300, 78 drawn twice the size.
  const Uint32 id = dialog.Host()->Id();
  for (const SDL_Point at : {SDL_Point{100, 20}, SDL_Point{200, 40}}) {
    Send(MouseButton(id, true, SDL_BUTTON_LEFT, at.x, at.y));
    Send(MouseButton(id, false, SDL_BUTTON_LEFT, at.x, at.y));
  }
  EXPECT_EQ(dialog.commands, std::vector<int>{ui_test::kButtonId});
}

TEST_F(ScaledWindowTest, AWiderWindowCentresTheScaledPictureBetweenDarkMargins) {
  ShowAt(700, 326);  // twice as high: 600 wide, with 50 pixels either side
  for (const SDL_Point at : {SDL_Point{10, 100}, SDL_Point{690, 100}}) {
    const SDL_Color c = Pixel(at.x, at.y);
    EXPECT_LT(c.r + c.g + c.b, 3 * 40) << at.x;
  }
  const SDL_Color face = Pixel(60, 300);
  EXPECT_GT(face.r + face.g + face.b, 3 * 200);
}

TEST_F(ScaledWindowTest, TextsAreRasterisedAtTheScaledSizeNotStretched) {
  // The label "Static" at 15, 16 .. 75, 49 as laid out.
  dialog.Host()->Compose();
  const Ink plain = InkIn({15, 16, 60, 20});
  ShowAt(600, 326);
  const Ink doubled = InkIn({30, 32, 120, 40});
  ASSERT_GT(plain.height, 4);
  EXPECT_NEAR(doubled.height, 2 * plain.height, 4);
  EXPECT_GT(doubled.mixedBlocks, 0.3f);
}

TEST_F(ScaledWindowTest, AMenuOnAScaledWindowIsChosenWhereItIsDrawn) {
  ShowAt(600, 326);
  ui::Menu menu;
  menu.AppendEntry(16, "&About Gridbrawl...");
  ui::PopupMenu popup(menu, *dialog.Host(), {40, 40});
  const SDL_Rect item = popup.ItemRect(0);
  const int x = 2 * (item.x + 5);
  const int y = 2 * (item.y + 5);
  EXPECT_TRUE(popup.HandleEvent(MouseButton(dialog.Host()->Id(), true, SDL_BUTTON_LEFT, x, y)));
  EXPECT_TRUE(popup.HandleEvent(MouseButton(dialog.Host()->Id(), false, SDL_BUTTON_LEFT, x, y)));
  EXPECT_EQ(popup.Chosen(), 16u);
}

}  // namespace
