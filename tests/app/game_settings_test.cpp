// The game window with the players' own keys and pads: the keys of the settings file drive, a damaged
// file is reported once over the running game, Controls changes and saves keys, pads drive and pause.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"
#include "platform/ui/check_box.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/slider.h"
#include "platform/ui/sdl_events.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using app_test::AppTest;

// Opens whole game windows over a settings file in a scratch folder and checks which keys, pads
// and sound they take from it and what they write back. The fixture puts the file's path into the
// services and creates the window, and the tests then tick it by hand through OnTimer. Held keys,
// posted events and the list of messages take the place of a person at the screen. To check the
// next start of the game, a test resets the window and opens another over the same file. FakePads
// gives the window a pad state which the test owns and changes between ticks.
class FakePads : public input::PadSource {
 public:
  explicit FakePads(input::PadState* state) : state_(state) {}
  void Poll() override {}
  bool Read(int player, input::PadState& state) override {
    if (player != 0 || state_ == nullptr) return false;
    state = *state_;
    return true;
  }

 private:
  input::PadState* state_;
};

class GameSettingsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // With an empty root path_ would be relative and the tests would write under the working
    // folder; a fatal failure here keeps the test body from running.
    ASSERT_FALSE(root_.empty());
  }
  void TearDown() override {
    dialog_.reset();
    AppTest::TearDown();
  }
  // The services come by value, so setting the path does not touch the caller's copy. Reset
  // dialog_ before a second call: the new window is built before the assignment destroys the old
  // one.
  GameDialog& Open(GameServices services) {
    services.settingsPath = path_.string();
    dialog_ = std::make_unique<GameDialog>(services);
    EXPECT_TRUE(dialog_->Create(resources::kMainDialog, nullptr));
    return *dialog_;
  }
  void WriteSettings(const std::string& text) { test_support::WriteFile(path_, text); }
  std::string Settings() const { return test_support::FileContents(path_); }
  // The cast is unchecked and holds just as long as the services give the window a FakeKeyboard.
  input::KeyState& HeldKeys() { return static_cast<app_test::FakeKeyboard*>(dialog_->keyboard.get())->held; }
  // Player 1's planar speed after a tick with these keys held.
  float Player1SpeedAfterTick(std::initializer_list<input::KeyPlace> keys) {
    // Held keys last from call to call, so without this a W from one check would still drive in
    // the next.
    HeldKeys() = {};
    for (input::KeyPlace key : keys) HeldKeys().Press(key);
    dialog_->OnTimer(0);
    const Vec3& v = dialog_->world.robot1.velocity;
    return std::sqrt(v.x * v.x + v.y * v.y);
  }
  // Events for the Controls dialog, taken by its modal run: a click on a field of the template, then keys.
  static void PostFieldClickAndKeys(int player, int command, std::initializer_list<SDL_Keycode> keys) {
    // In dialog units a player's column is 128 wide and a command's row 16 high. Player 0's
    // command 1 gives 7 + 0 + 53 = 60 across and 20 + 16 = 36 down. The click goes to the middle
    // of that field in pixels, so a change to the template's layout has to be followed here.
    const gfx::PixelRect field = ui::DialogUnitsToPixels({7 + player * 128 + 53, 20 + command * 16, 60, 14});
    const int x = (field.left + field.right) / 2;
    const int y = (field.top + field.bottom) / 2;
    // The events are queued before Controls opens, because OnSysCommand returns only when the
    // dialog has closed. The last key given must therefore be one that closes it, Return or
    // Escape.
    ui_test::Post(ui_test::MouseButton(0, true, SDL_BUTTON_LEFT, x, y));
    ui_test::Post(ui_test::MouseButton(0, false, SDL_BUTTON_LEFT, x, y));
    for (SDL_Keycode key : keys) {
      ui_test::Post(ui_test::Key(0, key));
      ui_test::Post(ui_test::Key(0, key, false));
    }
  }

  test_support::ScratchFolder scratch_;
  // Members are built in the order declared, so scratch_ must stay above root_ and root_ above
  // path_.
  const fs::path root_ = scratch_.Path();
  const fs::path path_ = root_ / "gridbrawl" / "gridbrawl.ini";
  std::unique_ptr<GameDialog> dialog_;
};

TEST_F(GameSettingsTest, TheKeysOfTheSettingsFileDriveAndNoFileMeansTheDefaultsAndNoWrite) {
  Open(Services());
  EXPECT_GT(Player1SpeedAfterTick({input::KeyPlace::W}), 0.0f);
  dialog_.reset();
  EXPECT_FALSE(fs::exists(root_ / "gridbrawl"));

  WriteSettings("[player1]\nforward = Q\nbackward = S\nleft = A\nright = D\nkick = Space\n");
  Open(Services());
  EXPECT_EQ(Player1SpeedAfterTick({input::KeyPlace::W}), 0.0f);
  EXPECT_GT(Player1SpeedAfterTick({input::KeyPlace::Q}), 0.0f);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(GameSettingsTest, ThePanelRemindsOfTheKeysInUse) {
  // The lambda captures this and not a window, so it reads whichever dialog_ is open when it is
  // called.
  const auto labelText = [this](int id) { return dialog_->controlPanel.GetDlgItem(id)->GetWindowText(); };
  Open(Services());
  EXPECT_EQ(labelText(resources::kPlayer1DriveKeys), "W A S D");
  EXPECT_EQ(labelText(resources::kPlayer1KickKey), "Left ctrl key");
  EXPECT_EQ(labelText(resources::kPlayer2DriveKeys), "Arrow keys");
  EXPECT_EQ(labelText(resources::kPlayer2KickKey), "Right ctrl key");
  dialog_.reset();
  WriteSettings("[player2]\nforward = I\nbackward = K\nleft = J\nright = Keypad 6\nkick = Right Shift\n");
  Open(Services());
  EXPECT_EQ(labelText(resources::kPlayer1DriveKeys), "W A S D");
  EXPECT_EQ(labelText(resources::kPlayer2DriveKeys), "I J K KP6");  // forward, left, backward, right
  EXPECT_EQ(labelText(resources::kPlayer2KickKey), "RShift");
  // Changed in Controls: player 1's forward becomes Q, in the same two lines as before.
  PostFieldClickAndKeys(0, 0, {SDLK_q, SDLK_RETURN});
  dialog_->OnSysCommand(resources::kControlsCommand, 0);
  EXPECT_EQ(labelText(resources::kPlayer1DriveKeys), "Q A S D");
  // The kick key is still the left Ctrl, but once another of this player's keys has changed it
  // reads LCtrl instead of "Left ctrl key".
  EXPECT_EQ(labelText(resources::kPlayer1KickKey), "LCtrl");
  EXPECT_EQ(labelText(resources::kPlayer2KickKey), "RShift");
}

TEST_F(GameSettingsTest, ADamagedFileIsReportedOnceByTheFirstTickAndTheDefaultsPlay) {
  const std::string damaged = "[player1]\nforward = Q\nkick\n";
  WriteSettings(damaged);
  Open(Services());
  EXPECT_TRUE(messages.messages.empty());  // not before the window is up
  EXPECT_GT(Player1SpeedAfterTick({input::KeyPlace::W}), 0.0f);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, "Gridbrawl settings");
  // rfind with position 0 can match only at the very start, so this is a test for a prefix.
  EXPECT_EQ(messages.messages[0].text.rfind(path_.string() + ": line 3: expected \"name = value\"", 0), 0u)
      << messages.messages[0].text;
  EXPECT_NE(messages.messages[0].text.find("The default keys are used"), std::string::npos);
  for (int i = 0; i < 5; ++i) dialog_->OnTimer(0);
  EXPECT_EQ(messages.messages.size(), 1u);
  dialog_.reset();
  EXPECT_EQ(Settings(), damaged);
}

TEST_F(GameSettingsTest, ControlsChangesAKeyForThisMatchAndTheNextAndCancelOrNoChangeWritesNothing) {
  Open(Services());
  // Cancel, and OK without a change: nothing written.
  PostFieldClickAndKeys(0, 1, {SDLK_q, SDLK_ESCAPE});
  dialog_->OnSysCommand(resources::kControlsCommand, 0);
  // The first Escape ends the field's wait for a key and leaves the dialog open; Return is then OK
  // with the keys as they were.
  PostFieldClickAndKeys(0, 1, {SDLK_ESCAPE, SDLK_RETURN});
  dialog_->OnSysCommand(resources::kControlsCommand, 0);
  EXPECT_FALSE(fs::exists(path_));

  // Player 1's forward becomes Q.
  PostFieldClickAndKeys(0, 0, {SDLK_q, SDLK_RETURN});
  dialog_->OnSysCommand(resources::kControlsCommand, 0);
  EXPECT_TRUE(dialog_->Host()->Enabled());
  EXPECT_NE(Settings().find("[player1]\nforward = Q\n"), std::string::npos) << Settings();
  EXPECT_EQ(Player1SpeedAfterTick({input::KeyPlace::W}), 0.0f);
  EXPECT_GT(Player1SpeedAfterTick({input::KeyPlace::Q}), 0.0f);
  dialog_.reset();
  Open(Services());
  EXPECT_GT(Player1SpeedAfterTick({input::KeyPlace::Q}), 0.0f);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(GameSettingsTest, TheKeptSoundIsUsedAndOnlyThePlayersChangesAreWritten) {
  WriteSettings("[window]\nscale = 2\n\n[sound]\non = no\nvolume = 30\n");
  Open(Services());
  ControlPanel& panel = dialog_->controlPanel;
  EXPECT_FALSE(panel.IsChecked(resources::kSoundCheckBox));
  EXPECT_EQ(dynamic_cast<ui::Slider*>(panel.GetDlgItem(resources::kVolumeSlider))->GetPos(), 30);
  EXPECT_EQ(player.volume, 30);
  for (int i = 0; i < 3; ++i) dialog_->OnTimer(0);
  EXPECT_TRUE(player.events.empty()) << "Sound is off";
  EXPECT_EQ(Settings(), "[window]\nscale = 2\n\n[sound]\non = no\nvolume = 30\n") << "nothing changed, nothing written";

  // The second argument says whether the drag has ended: 55 with false reaches the output while
  // the file keeps 30, and 60 with true is written too.
  panel.volumeChanged(55, false);
  EXPECT_EQ(player.volume, 55) << "heard at once while dragged";
  EXPECT_NE(Settings().find("volume = 30\n"), std::string::npos) << "written only at the drag's end";
  panel.volumeChanged(60, true);
  EXPECT_EQ(Settings().rfind("[window]\nscale = 2\n\n[sound]\non = no\nvolume = 60\n", 0), 0u) << Settings();
  panel.OnSound();
  dialog_->OnTimer(0);
  EXPECT_EQ(Settings().rfind("[window]\nscale = 2\n\n[sound]\non = yes\nvolume = 60\n", 0), 0u) << Settings();
  EXPECT_TRUE(messages.messages.empty());
}

// The box says so once and unticks Sound; that is the output's doing, not the player's, so nothing is
// written, and only the player's tick tries again.
TEST_F(GameSettingsTest, WithoutAnOutputOneBoxUnticksSoundAndNothingIsWritten) {
  // Set before Open, since the output is first tried while the window is being created: the
  // message is there before any tick.
  player.failInit = true;
  Open(Services());
  ControlPanel& panel = dialog_->controlPanel;
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "Unable to init");
  EXPECT_FALSE(panel.IsChecked(resources::kSoundCheckBox));
  for (int i = 0; i < 50; ++i) dialog_->OnTimer(0);
  EXPECT_EQ(messages.messages.size(), 1u);
  dynamic_cast<ui::CheckBox*>(panel.GetDlgItem(resources::kSoundCheckBox))->Click();
  EXPECT_TRUE(panel.IsChecked(resources::kSoundCheckBox));
  // The click alone ticks the box; the output is tried again in this tick, and its failure unticks
  // the box.
  dialog_->OnTimer(0);
  EXPECT_EQ(messages.messages.size(), 2u) << "tried once more";
  EXPECT_FALSE(panel.IsChecked(resources::kSoundCheckBox));
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(GameSettingsTest, APadDrivesPlayerOneBesideTheKeyboardAndItsStartPausesAndResumes) {
  input::PadState pad;
  GameServices services = Services();
  services.createPads = [&pad] { return std::make_unique<FakePads>(&pad); };
  Open(services);
  EXPECT_EQ(Player1SpeedAfterTick({}), 0.0f);
  pad.stickY = -32768;
  EXPECT_GT(Player1SpeedAfterTick({}), 0.0f);
  // Assigning a fresh state also drops the stick's push from the check above.
  pad = {.start = true};
  dialog_->OnTimer(0);
  EXPECT_TRUE(dialog_->world.paused);
  dialog_->OnTimer(0);
  EXPECT_TRUE(dialog_->world.paused);  // held, not pressed again
  // A tick with Start up has to come between the two presses, because the pause changes only when
  // Start goes from up to down.
  pad.start = false;
  dialog_->OnTimer(0);
  pad.start = true;
  dialog_->OnTimer(0);
  EXPECT_FALSE(dialog_->world.paused);
}

}  // namespace
