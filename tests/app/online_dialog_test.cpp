// The "Play online..." dialog over a setup whose lobby the test answers: the kept lobby shown, Host and
// Join and Watch passing on what was typed, the code and Copy only while a room is open, and the dialog ending
// itself once the match is played.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/app_fixture.h"
#include "app/online_dialog.h"
#include "platform/ui/sdl_events.h"

namespace {

using app_test::AppTest;
using Stage = OnlineSetup::Stage;

// Drives an OnlineDialog with mouse and key events and checks what it asks for and what it shows.
// The dialog's actions note each request in asked_. Hosting goes on to a real OnlineSetup whose
// lobby step is a lambda with a fixed code, while the answer to Watch and the list of rooms come
// from fields the tests set. The dialog shows news only on its own timer, so the tests change the
// setup or rooms_ first and then call OnTimer.
class OnlineDialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    dialog_ = std::make_unique<OnlineDialog>(
        setup_, "192.0.2.7",
        OnlineDialog::Actions{[this](const std::string& lobby, const std::string& name) {
                                asked_.push_back("host " + lobby + (name.empty() ? "" : " as " + name));
                                // Only hosting reaches setup_; a join or a watch is just noted, so
                                // the setup's stage does not change with them.
                                setup_.Host(lobby, OnlinePlan{});
                              },
                              [this](const std::string& lobby, const std::string& code) {
                                asked_.push_back("join " + lobby + " " + code);
                              },
                              [this](const std::string& lobby, const std::string& code) {
                                asked_.push_back("watch " + lobby + " " + code);
                                return watchTaken_;
                              },
                              [this](const std::string& lobby) {
                                PublicRoomsSeen seen = rooms_;
                                // The answer names the lobby that was asked about, whatever rooms_
                                // holds there.
                                seen.lobby = lobby;
                                return seen;
                              }});
    ASSERT_TRUE(dialog_->Create(resources::kOnlineBox, nullptr));
  }
  void TearDown() override {
    dialog_.reset();
    AppTest::TearDown();
  }
  ui::Window& Control(int id) { return *dialog_->GetDlgItem(id); }
  std::string Text(int id) { return Control(id).GetWindowText(); }
  void Events(const std::vector<SDL_Event>& events) {
    for (SDL_Event event : events) SDL_PushEvent(&event);
    // Pushing only queues the events in SDL. These rounds deliver them, so the controls have
    // reacted by the time the caller checks.
    for (int i = 0; i < 5; ++i) ui::WindowSystem::Get().PumpOnce(std::chrono::milliseconds(1));
  }
  void Click(int id) {
    const gfx::PixelRect r = Control(id).GetClientRect();
    // The click is aimed at the control's middle in screen coordinates and finds its target as a
    // player's click would, instead of calling the control directly.
    const SDL_Point at = Control(id).ClientToScreen({r.Width() / 2, r.Height() / 2});
    Events({ui_test::MouseButton(0, true, SDL_BUTTON_LEFT, at.x, at.y),
            ui_test::MouseButton(0, false, SDL_BUTTON_LEFT, at.x, at.y)});
  }
  void Type(const std::vector<SDL_Keycode>& keys) {
    for (SDL_Keycode key : keys) Events({ui_test::Key(0, key), ui_test::Key(0, key, false)});
  }
  // The setup's answer, taken as the window's timer would, then shown on the dialog's timer.
  void AwaitAnswer() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The answer may not be ready at the first TakeReady, so it is asked for again every
    // millisecond. After ten seconds the loop gives up without a failure of its own, and the
    // checks that follow fail instead.
    while (setup_.GetStage() == Stage::Asking && std::chrono::steady_clock::now() < deadline) {
      setup_.TakeReady();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    dialog_->OnTimer(1);
  }

  // This lambda is the setup's lobby step: it succeeds at once and leaves the link and the error
  // untouched.
  OnlineSetup setup_{[](const std::string&, OnlinePlan& plan, std::shared_ptr<platform::IceLink>&, std::string&) {
    plan.roomCode = "K7M-Q2P";
    return true;
  }};
  std::vector<std::string> asked_;
  bool watchTaken_ = false;
  PublicRoomsSeen rooms_;  // what the dialog is told the lobby lists
  std::unique_ptr<OnlineDialog> dialog_;
};

TEST_F(OnlineDialogTest, HostShowsTheCodeToCopyUntilTheMatchIsPlayed) {
  EXPECT_EQ(Text(resources::kOnlineLobbyField), "192.0.2.7");
  EXPECT_EQ(Text(resources::kOnlineCodeText), "");
  EXPECT_FALSE(Control(resources::kOnlineCopyButton).IsWindowEnabled());
  // The lobby's field takes what is typed after it.
  Click(resources::kOnlineLobbyField);
  Type({SDLK_SEMICOLON});  // no Shift: a semicolon
  // Backspace takes the semicolon out again, so all that stays of the typing is the 4 at the end.
  Type({SDLK_BACKSPACE, SDLK_4});
  Click(resources::kOnlineHostButton);
  ASSERT_EQ(asked_, (std::vector<std::string>{"host 192.0.2.74"}));
  EXPECT_EQ(dialog_->Lobby(), "192.0.2.74");
  AwaitAnswer();
  EXPECT_EQ(Text(resources::kOnlineCodeText), "K7M-Q2P");
  EXPECT_TRUE(Control(resources::kOnlineCopyButton).IsWindowEnabled());
  EXPECT_EQ(Text(resources::kOnlineStatus), "Waiting for the other player: tell them the code K7M-Q2P.");
  Click(resources::kOnlineCopyButton);
  // SDL returns a copy that belongs to the caller, hence the SDL_free below.
  char* copied = SDL_GetClipboardText();
  EXPECT_STREQ(copied, "K7M-Q2P");
  SDL_free(copied);

  setup_.Follow(net::SessionState::Playing, true, "");
  // Follow has changed the setup but not yet the dialog, which notices the played match at its
  // next timer and ends with OK.
  EXPECT_FALSE(dialog_->Ended());
  dialog_->OnTimer(1);
  EXPECT_TRUE(dialog_->Ended());
  EXPECT_EQ(dialog_->Result(), ui::kIdOk);
}

TEST_F(OnlineDialogTest, EnterInTheCodesFieldJoinsWithTheCodeTyped) {
  Click(resources::kOnlineCodeField);
  Type({SDLK_k, SDLK_7, SDLK_m, SDLK_MINUS, SDLK_q, SDLK_2, SDLK_p, SDLK_RETURN});
  EXPECT_EQ(asked_, (std::vector<std::string>{"join 192.0.2.7 k7m-q2p"}));
  EXPECT_FALSE(dialog_->Ended());
  // Enter elsewhere does not join again, nor end the dialog.
  Click(resources::kOnlineLobbyField);
  Type({SDLK_RETURN});
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_FALSE(dialog_->Ended());
}

TEST_F(OnlineDialogTest, WatchPassesTheCodeOnAndClosesOnceTheWindowWatches) {
  Click(resources::kOnlineWatchButton);
  // The click passes on an untouched code field as well; refusing is left to the action, whose
  // false keeps the dialog open.
  EXPECT_EQ(asked_, (std::vector<std::string>{"watch 192.0.2.7 "}));
  EXPECT_FALSE(dialog_->Ended()) << "refused: the dialog stays for another try";
  Click(resources::kOnlineCodeField);
  Type({SDLK_k, SDLK_7, SDLK_m, SDLK_q, SDLK_2, SDLK_p});
  watchTaken_ = true;
  Click(resources::kOnlineWatchButton);
  // The code goes on just as typed, in lower case and without its dash.
  EXPECT_EQ(asked_.back(), "watch 192.0.2.7 k7mq2p");
  EXPECT_TRUE(dialog_->Ended());
  EXPECT_EQ(dialog_->Result(), ui::kIdOk);
}

TEST_F(OnlineDialogTest, ThePublicListJoinsAWaitingRoomAndWatchesAPlayedOne) {
  EXPECT_EQ(Text(resources::kOnlineRoomText), "Asking the lobby for its rooms...");
  // The second field says that the lobby's answer has come, which ends the "Asking" text. The last
  // one is a problem, shown further down in place of the rooms.
  rooms_ = {"", true, {}, ""};
  dialog_->OnTimer(1);
  EXPECT_EQ(Text(resources::kOnlineRoomText), "No public rooms at this lobby.");
  EXPECT_FALSE(Control(resources::kOnlineRoomButton).IsWindowVisible());
  rooms_.rooms = {{"K7MQ2P", "Ana", net::RoomStage::Waiting, 0, 0, 0},
                  {"X4D9RT", "Bo", net::RoomStage::Playing, 2, 3, 35}};
  dialog_->OnTimer(1);
  // A row's controls are reached by adding its index to the ids of the first row, so those ids
  // must stay consecutive in the resources.
  EXPECT_EQ(Text(resources::kOnlineRoomText), "Ana - waiting");
  // The room's figures 2, 3 and 35 read as the score 2:3 and, in minutes and seconds, 0:35.
  EXPECT_EQ(Text(resources::kOnlineRoomText + 1), "Bo - 2:3, 0:35");
  EXPECT_EQ(Text(resources::kOnlineRoomText + 2), "");
  EXPECT_EQ(Text(resources::kOnlineRoomButton), "Join");
  EXPECT_EQ(Text(resources::kOnlineRoomButton + 1), "Watch");
  EXPECT_TRUE(Control(resources::kOnlineRoomButton).IsWindowEnabled());
  EXPECT_TRUE(Control(resources::kOnlineRoomButton + 1).IsWindowEnabled());
  EXPECT_FALSE(Control(resources::kOnlineRoomButton + 2).IsWindowVisible());
  Click(resources::kOnlineRoomButton);
  // The list holds the code bare, K7MQ2P; the dialog puts in the dash before passing it on.
  EXPECT_EQ(asked_, (std::vector<std::string>{"join 192.0.2.7 K7M-Q2P"}));
  Click(resources::kOnlineRoomButton + 1);
  EXPECT_EQ(asked_.back(), "watch 192.0.2.7 X4D-9RT");
  EXPECT_FALSE(dialog_->Ended()) << "refused: the dialog stays";

  rooms_ = {"", true, {}, "The lobby at 192.0.2.7 does not answer"};
  dialog_->OnTimer(1);
  EXPECT_EQ(Text(resources::kOnlineRoomText), "The lobby at 192.0.2.7 does not answer");
  EXPECT_FALSE(Control(resources::kOnlineRoomButton).IsWindowVisible());

  rooms_ = {"", true, {{"X4D9RT", "Bo", net::RoomStage::Playing, 2, 3, 35}}, ""};
  dialog_->OnTimer(1);
  watchTaken_ = true;
  // The played room now stands in the first row, so the button that joined a room before watches
  // one here: it goes by the list last shown.
  Click(resources::kOnlineRoomButton);
  EXPECT_EQ(asked_.back(), "watch 192.0.2.7 X4D-9RT");
  EXPECT_TRUE(dialog_->Ended());
}

TEST_F(OnlineDialogTest, ANameGivenHostsAPublicRoom) {
  Click(resources::kOnlinePublicField);
  Type({SDLK_a, SDLK_n, SDLK_a});
  Click(resources::kOnlineHostButton);
  EXPECT_EQ(asked_, (std::vector<std::string>{"host 192.0.2.7 as ana"}));
  AwaitAnswer();
  // Its own room, listed while it waits, is not offered to join.
  rooms_ = {"", true, {{"K7MQ2P", "ana", net::RoomStage::Waiting, 0, 0, 0}}, ""};
  dialog_->OnTimer(1);
  EXPECT_EQ(Text(resources::kOnlineRoomText), "ana - waiting");
  // The row still tells of the room; just its button is off.
  EXPECT_FALSE(Control(resources::kOnlineRoomButton).IsWindowEnabled());
}

}  // namespace
