// What the game window writes over the field and shows on its panel: the pause, a replay's end, the
// online title's news, the state behind a box, and whose keys the panel shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/game_dialog.h"
#include "app/game_resources.h"
#include "app/how_to_play_dialog.h"
#include "platform/ui/push_button.h"
#include "report/process_messages.h"

namespace {

// The title's lead "Gridbrawl - online, " and the figures after it (delay in ms, rollback count)
// are dropped, and what remains starts with a capital. So "48 ms, rollback 2, waiting for the
// other player" gives "Waiting for the other player", while the figures alone give an empty
// string, which keeps the sign away. The 48.5 case holds that a decimal point in the delay does
// not upset the cut.
TEST(OnlineStatusWordsTest, TheTitlesNewsBecomesASentenceAndTheFiguresAlonePutNothingUp) {
  const std::pair<const char*, const char*> cases[] = {
      {"Gridbrawl - online, waiting for a player on port 24642", "Waiting for a player on port 24642"},
      {"Gridbrawl - online, joining 192.0.2.7:24642", "Joining 192.0.2.7:24642"},
      {"Gridbrawl - online, 48 ms, rollback 2", ""},
      {"Gridbrawl - online, 48 ms, rollback 2, waiting for the other player", "Waiting for the other player"},
      {"Gridbrawl - online, 48.5 ms, rollback 0, connection interrupted", "Connection interrupted"},
      {"Gridbrawl - online, the match is over", "The match is over"},
      {"Gridbrawl - online, The other player has left", "The other player has left"},
  };
  for (const auto& [title, words] : cases) EXPECT_EQ(OnlineStatusWords(title), words) << title;
}

TEST(HowToPlayTest, EachPlayersLineNamesTheKeysAsBound) {
  input::KeyBindings keys = input::KeyBindings::Defaults();
  EXPECT_EQ(HowToPlayDialog::KeysLine(keys, 0), "Player 1: W forward, S backward, A and D turn, Left Ctrl kicks");
  // Players count from 0 here but from 1 in the words, so index 1 is "Player 2". Rebinding one key
  // before asking shows that the line is built from the bindings passed in, not from a fixed text.
  keys.SetKey(1, input::Command::Kick, input::KeyPlace::RightShift);
  EXPECT_EQ(HowToPlayDialog::KeysLine(keys, 1),
            "Player 2: \u2191 forward, \u2193 backward, \u2190 and \u2192 turn, Right Shift kicks");
}

using StatusSignSizeTest = app_test::AppTest;

// A sign fits its words: centred on the area it stands over, no wider than it, and words too long
// for one line across it wrap onto more lines; empty words take it away.
TEST_F(StatusSignSizeTest, TheSignFitsItsWordsInsideTheAreaItStandsOver) {
  ui::Dialog main(resources::kMainDialog);
  ASSERT_TRUE(main.Create(resources::kMainDialog, nullptr));
  StatusSign sign;
  const gfx::PixelRect over{100, 50, 400, 250};
  ASSERT_TRUE(sign.Create(&main, over));
  EXPECT_FALSE(sign.IsShown());
  sign.Show("PAUSED");
  ASSERT_TRUE(sign.IsShown());
  gfx::PixelRect shown = sign.Label().GetWindowRect();
  // GetWindowRect answers in screen coordinates while the area is given in the main dialog's own,
  // so the two compare only after this conversion.
  main.ScreenToClient(shown);
  // The height of a single line, kept as the measure for the wrapped sign below.
  const int lineHeight = shown.Height();
  // The sum of two opposite edges is twice the centre, so comparing sums checks the centring
  // without a division that could round.
  EXPECT_EQ(shown.left + shown.right, over.left + over.right);
  EXPECT_EQ(shown.top + shown.bottom, over.top + over.bottom);
  EXPECT_LT(shown.Width(), over.Width());
  sign.Show("The host's match starts from settings that only the simulator can join, not the game window");
  shown = sign.Label().GetWindowRect();
  main.ScreenToClient(shown);
  EXPECT_EQ(shown.Width(), over.Width());
  // Half a line more than one line can only come from a second line, whatever the font's height.
  EXPECT_GT(shown.Height(), lineHeight + lineHeight / 2);
  EXPECT_LE(shown.Height(), over.Height());
  sign.Show("");
  EXPECT_FALSE(sign.IsShown());
}

// Remembers what the window's sign said while each box was open over it.
class SignAtEachBox : public report::MessageSink {
 public:
  // Runs while the box is being reported, so it catches the sign as the player would see it behind
  // the box. A box shown before the dialog is set is remembered as an empty string.
  void Show(gfx::WindowHandle, const report::Message&) override {
    signs.push_back(dialog != nullptr ? dialog->Sign().Text() : "");
  }
  // Not owned; the test sets it once the window is open.
  const GameDialog* dialog = nullptr;
  std::vector<std::string> signs;
};

class StatusSignTest : public app_test::GameDialogTest {
 protected:
  bool PauseDrawnHeld() const {
    // The cast is unchecked: it holds only as long as the panel's pause item is a push button.
    return static_cast<ui::PushButton*>(dialog_->controlPanel.GetDlgItem(resources::kPauseButton))->IsPushed();
  }
  bool Shown(int id) const { return dialog_->controlPanel.GetDlgItem(id)->IsWindowVisible(); }
};

TEST_F(StatusSignTest, PPausesAndResumesOncePerPressWithTheSignAndPauseHeld) {
  GameDialog& dialog = Open(Services());
  dialog.OnTimer(0);
  EXPECT_FALSE(dialog.Sign().IsShown());
  EXPECT_FALSE(PauseDrawnHeld());
  EXPECT_TRUE(dialog.OnKeyDown(SDLK_p));
  dialog.OnTimer(0);
  EXPECT_TRUE(dialog.world.paused);
  EXPECT_TRUE(dialog.Sign().IsShown());
  EXPECT_EQ(dialog.Sign().Text(), "PAUSED");
  EXPECT_TRUE(PauseDrawnHeld());
  // The key repeating while held is still the one press.
  dialog.OnKeyDown(SDLK_p);
  dialog.OnTimer(0);
  EXPECT_TRUE(dialog.world.paused);
  // Only a release ends the press; without it the next key down would count as another repeat and
  // the match would stay paused.
  dialog.OnKeyUp(SDLK_p);
  dialog.OnKeyDown(SDLK_p);
  dialog.OnTimer(0);
  EXPECT_FALSE(dialog.world.paused);
  EXPECT_FALSE(dialog.Sign().IsShown());
  EXPECT_FALSE(PauseDrawnHeld());
}

TEST_F(StatusSignTest, AReplaysEndIsWrittenOverTheFieldAndRPlaysItAgain) {
  GameServices services = Services();
  replay::Replay recorded;
  recorded.seed = 5;
  // Twelve ticks with default commands, so twelve timer calls play the replay to its end.
  recorded.ticks.resize(12);
  services.plan.replay = recorded;
  GameDialog& dialog = Open(services);
  MatchState start;
  dialog.world.SaveState(start);
  // Nobody plays at this keyboard, and Restart does nothing.
  EXPECT_FALSE(Shown(resources::kPlayer1DriveKeys));
  EXPECT_FALSE(Shown(resources::kPlayer2DriveKeys));
  EXPECT_FALSE(dialog.controlPanel.GetDlgItem(resources::kRestartButton)->IsWindowEnabled());
  EXPECT_FALSE(dialog.OnKeyDown(SDLK_r));  // R does nothing while the replay plays
  for (int t = 0; t < 12; ++t) dialog.OnTimer(0);
  EXPECT_EQ(dialog.Sign().Text(), "Replay ended: Esc leaves, R plays it again");
  MatchState ended;
  dialog.world.SaveState(ended);
  // Without a change between start and end, the equal hashes checked below would prove nothing.
  EXPECT_NE(ended.Hash(), start.Hash());
  EXPECT_TRUE(dialog.OnKeyDown(SDLK_r));
  MatchState again;
  dialog.world.SaveState(again);
  // Compared before another timer call, so R itself must have put the starting state back.
  EXPECT_EQ(again.Hash(), start.Hash());
  EXPECT_FALSE(dialog.Sign().IsShown());
  for (int t = 0; t < 12; ++t) dialog.OnTimer(0);
  dialog.world.SaveState(again);
  // The second pass must reach the same state, so nothing of the first pass may linger in the
  // world.
  EXPECT_EQ(again.Hash(), ended.Hash());
  EXPECT_TRUE(dialog.Sign().IsShown());
}

TEST_F(StatusSignTest, TheStateBehindTheSettingsBoxIsWrittenWhileItIsOpen) {
  SignAtEachBox boxes;
  report::ScopedMessageSink scoped(&boxes);
  const std::string folder = ::testing::TempDir() + "status_sign_settings";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/gridbrawl.ini";
  // The kick line has no key, and that spoils the whole file: the default keys play, even though
  // the forward line reads well.
  std::ofstream(path) << "[player1]\nforward = Q\nkick\n";
  GameServices services = Services();
  services.settingsPath = path;
  GameDialog& dialog = Open(services);
  // Must come before the first timer call, as that call opens the settings box and the sink reads
  // the sign through this pointer.
  boxes.dialog = &dialog;
  dialog.OnTimer(0);
  // Comparing the whole list also checks that exactly one box was shown.
  EXPECT_EQ(boxes.signs, std::vector<std::string>{"The settings file could not be used: the default keys play"});
  EXPECT_FALSE(dialog.Sign().IsShown());
  std::filesystem::remove_all(folder);
}

TEST_F(StatusSignTest, ThePanelShowsTheKeysOfThePlayersAtThisKeyboardOnly) {
  GameServices services = Services();
  services.plan.computer = computer::Level::Easy;
  GameDialog& dialog = Open(services);
  EXPECT_TRUE(Shown(resources::kPlayer1DriveKeys));
  EXPECT_TRUE(Shown(resources::kPlayer1KickKey));
  EXPECT_FALSE(Shown(resources::kPlayer2DriveKeys));
  EXPECT_FALSE(Shown(resources::kPlayer2KickKey));
  // Hands player 2 back to the keyboard while the window is open, so the panel has to follow the
  // change and not just the plan it was opened with.
  dialog.OnSysCommand(resources::kPlayer2KeyboardCommand, 0);
  EXPECT_TRUE(Shown(resources::kPlayer2DriveKeys));
  EXPECT_TRUE(Shown(resources::kPlayer2KickKey));
  EXPECT_TRUE(dialog.controlPanel.GetDlgItem(resources::kRestartButton)->IsWindowEnabled());
}

}  // namespace
