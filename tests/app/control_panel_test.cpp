// The control panel: its template with the logo, the score labels, and Restart, Pause, Sound and Quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"
#include "app/control_panel.h"
#include "app/view_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/host_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/sdl_events.h"

namespace {

using app_test::AppTest;

class ControlPanelTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The logo is looked up in the game's data folder, where the game runs.
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(GB_ASSETS_DIR);
    main_ = std::make_unique<ui::Dialog>(resources::kMainDialog);
    ASSERT_TRUE(main_->Create(resources::kMainDialog, nullptr));
    panel_ = std::make_unique<ControlPanel>();
    CreateControlDialog(main_.get(), resources::kControlPanelPlaceholder, resources::kControlPanel, panel_.get());
  }
  void TearDown() override {
    panel_.reset();
    main_.reset();
    std::filesystem::current_path(previousFolder_);
    AppTest::TearDown();
  }
  // A click at a point of the panel's client area (it starts at 288, 14 in the window).
  void Click(int x, int y) {
    for (bool down : {true, false}) {
      ui::WindowSystem::Get().Dispatch(ui_test::MouseButton(main_->Host()->Id(), down, SDL_BUTTON_LEFT, 288 + x, 14 + y));
    }
  }
  void ClickRestart() { Click(60, 52); }
  void ClickPause() { Click(118, 52); }
  void ClickQuit() { Click(177, 52); }
  void ClickSound() { Click(14, 73); }
  std::string Label(int id) { return panel_->GetDlgItem(id)->GetWindowText(); }

  std::filesystem::path previousFolder_;
  std::unique_ptr<ui::Dialog> main_;
  std::unique_ptr<ControlPanel> panel_;
};

TEST_F(ControlPanelTest, StartsWithZeroScoresTheSoundTickedAndTheLogoAtItsOwnSize) {
  EXPECT_EQ(Label(resources::kPlayer1Score), "0");
  EXPECT_EQ(Label(resources::kPlayer2Score), "0");
  EXPECT_EQ(panel_->soundEnabled, 1);
  EXPECT_TRUE(panel_->IsChecked(resources::kSoundCheckBox));
  EXPECT_TRUE(panel_->TakeActions().Empty());
  auto* logo = dynamic_cast<ui::Picture*>(panel_->GetDlgItem(resources::kLogoPicture));
  ASSERT_NE(logo, nullptr);
  ASSERT_TRUE(logo->HasImage());
  EXPECT_EQ(logo->ImageWidth(), 138);
  EXPECT_EQ(logo->ImageHeight(), 31);
  EXPECT_EQ(logo->GetWindowRect().Width(), 140);  // with its one-pixel border
  EXPECT_EQ(logo->GetWindowRect().Height(), 33);
  EXPECT_EQ(panel_->GetDlgItem(resources::kRestartButton)->GetWindowText(), "Restart");
}

TEST_F(ControlPanelTest, TheWorldWritesTheLabelsOnlyWhileThePanelExists) {
  const ScoreLabels labels = panel_->Labels();
  labels.player1->SetText("10");
  labels.player2->SetText("3");
  EXPECT_EQ(Label(resources::kPlayer1Score), "10");
  EXPECT_EQ(Label(resources::kPlayer2Score), "3");
  panel_.reset();
  SetPlayer1ScoreText("4");  // nothing left to write to; must not touch the gone label
  EXPECT_EQ(player1ScoreLabel, nullptr);
  EXPECT_EQ(player2ScoreLabel, nullptr);
}

// The match takes them with its next tick, so every press lands on a tick of its own record.
TEST_F(ControlPanelTest, ButtonsAreKeptInTheOrderPressedForTheNextTick) {
  ClickPause();
  ClickPause();
  ClickRestart();
  ClickSound();
  PanelActions expected;
  for (PanelAction a : {PanelAction::Pause, PanelAction::Pause, PanelAction::Restart, PanelAction::Sound}) {
    expected.Add(a);
  }
  EXPECT_EQ(panel_->TakeActions(), expected);
  EXPECT_TRUE(panel_->TakeActions().Empty()) << "each press goes to one tick only";
}

TEST_F(ControlPanelTest, SoundFollowsTheCheckBoxBothWays) {
  ClickSound();
  EXPECT_EQ(panel_->soundEnabled, 0);
  EXPECT_FALSE(panel_->IsChecked(resources::kSoundCheckBox));
  ClickSound();
  EXPECT_EQ(panel_->soundEnabled, 1);
  EXPECT_TRUE(panel_->IsChecked(resources::kSoundCheckBox));
}

// The slider sits beside the Sound box and goes from 0 at its left end to 100 at its right.
TEST_F(ControlPanelTest, DraggingTheVolumeSliderTellsEveryPlaceAndTheEndOfTheDrag) {
  std::vector<std::pair<int, bool>> heard;
  panel_->volumeChanged = [&heard](int percent, bool dragEnded) { heard.emplace_back(percent, dragEnded); };
  panel_->ShowVolume(100);
  const gfx::PixelRect slider = ui::DialogUnitsToPixels({42, 40, 56, 10});
  const int y = 14 + (slider.top + slider.bottom) / 2;
  const Uint32 window = main_->Host()->Id();
  auto& system = ui::WindowSystem::Get();
  system.Dispatch(ui_test::MouseButton(window, true, SDL_BUTTON_LEFT, 288 + slider.left, y));
  system.Dispatch(ui_test::MouseMove(window, 288 + (slider.left + slider.right) / 2, y));
  system.Dispatch(ui_test::MouseMove(window, 288 + slider.left - 40, y + 30));  // held past its end
  system.Dispatch(ui_test::MouseButton(window, false, SDL_BUTTON_LEFT, 288 + slider.left - 40, y + 30));
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0], (std::pair<int, bool>{0, false}));
  EXPECT_NEAR(heard[1].first, 50, 2);
  EXPECT_EQ(heard[2], (std::pair<int, bool>{0, false}));
  EXPECT_EQ(heard[3], (std::pair<int, bool>{0, true}));
  EXPECT_TRUE(panel_->TakeActions().Empty()) << "the volume is no part of the match's record";
  EXPECT_EQ(main_->Host()->Focus(), nullptr);
}

// The players' hands are on the keyboard: after a click no key presses a panel button, and the
// buttons are no Tab stops either.
TEST_F(ControlPanelTest, AClickLeavesNoButtonHoldingTheKeyboard) {
  const SDL_Keycode keys[] = {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_TAB, SDLK_SPACE};
  auto pressAll = [&] {
    for (const SDL_Keycode key : keys) {
      for (bool down : {true, false}) ui::WindowSystem::Get().Dispatch(ui_test::Key(main_->Host()->Id(), key, down));
    }
  };
  ClickPause();
  ClickSound();
  EXPECT_EQ(main_->Host()->Focus(), nullptr);
  EXPECT_EQ(panel_->TakeActions().count, 2);
  pressAll();
  EXPECT_TRUE(panel_->TakeActions().Empty()) << "a key pressed a button";
  EXPECT_EQ(panel_->soundEnabled, 0);
  ClickRestart();
  EXPECT_EQ(panel_->TakeActions().count, 1);
  pressAll();
  EXPECT_TRUE(panel_->TakeActions().Empty()) << "a key pressed Restart again";
}

TEST_F(ControlPanelTest, QuitDestroysTheGameWindow) {
  ClickQuit();
  EXPECT_FALSE(main_->IsWindow());
  EXPECT_FALSE(panel_->IsWindow());
}

}  // namespace
