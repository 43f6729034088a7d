// The game window playing online against a session the test drives over the fake network: the title,
// either side's Pause on both, Sound kept to the window, and the other player leaving.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>

#include "app/app_fixture.h"
#include "app/game_resources.h"
#include "replay/replay_file.h"
#include "support/online_pair.h"
#include "support/scratch_state_home.h"

namespace {

using app_test::AppTest;
using test_support::ScratchStateHome;

// The window owns its transport; this one hands everything to a side of the fake network.
class SideOfNetwork : public net::Transport {
 public:
  explicit SideOfNetwork(net::Transport& side) : side_(side) {}
  bool Send(net::PeerId peer, net::Channel channel, std::string_view bytes) override {
    return side_.Send(peer, channel, bytes);
  }
  bool Poll(net::TransportEvent& out, int waitMs) override { return side_.Poll(out, waitMs); }
  void Disconnect(net::PeerId peer) override { side_.Disconnect(peer); }
  // Nothing is held back here: Send has already handed the bytes to the side.
  void Flush() override {}

 private:
  // Not owned. The window destroys this wrapper along with itself, while the side stays with the
  // fake network.
  net::Transport& side_;
};

class OnlineWindowTest : public AppTest {
 protected:
  void TearDown() override {
    dialog_.reset();
    AppTest::TearDown();
  }
  // Opens the window as host with seed 31, which the tests look for again in the session's terms
  // and in the replays. Its connection is side 0 of the fake network, opposite joiner_ on side 1;
  // the two meet when a test calls network_.Connect.
  GameDialog& OpenHost() {
    GameServices services = Services();
    OnlinePlan plan;
    plan.side = net::Side::Host;
    plan.port = 24642;
    plan.seed = 31;
    services.plan.online = plan;
    services.openConnection = [this](const OnlinePlan&, std::string&) {
      return std::make_unique<SideOfNetwork>(network_.Side(0));
    };
    dialog_ = std::make_unique<GameDialog>(services);
    EXPECT_TRUE(dialog_->Create(resources::kMainDialog, nullptr));
    return *dialog_;
  }
  // A frame of both: the window's timer event, then the test's joiner.
  void Frame(const InputScript& script) {
    // The test's clock moves 25 ms a frame, so 60 frames take it from 1000 to 2500. The network
    // gets the new time before either side polls it. The joiner runs on this clock, while the
    // window goes by the real one.
    now_ += 25;
    network_.SetNow(now_);
    dialog_->OnTimer(0);
    joiner_.Frame(now_, script);
  }

  // The window keeps its tickets and replays where no other test, nor the user, finds them.
  ScratchStateHome stateHome_;
  FakeNetwork network_;
  // It is built on a side of network_, so it must stay declared below it.
  OnlineMachine joiner_{network_.Side(1), OnlinePair::Config(net::Side::Joiner, 0, 0, 0)};
  std::unique_ptr<GameDialog> dialog_;
  std::uint32_t now_ = 1000;
};

TEST_F(OnlineWindowTest, TheTitleSaysWhatTheWindowWaitsForThenHowTheMatchGoes) {
  GameDialog& dialog = OpenHost();
  dialog.OnTimer(0);
  EXPECT_EQ(dialog.GetWindowText(), "Gridbrawl - online, waiting for a player on port 24642");
  network_.Connect();
  for (int i = 0; i < 100; ++i) Frame(VaryingKeys);
  ASSERT_EQ(joiner_.session.State(), net::SessionState::Playing) << joiner_.session.EndMessage();
  // OpenHost set this seed, while the joiner's own config gave 0, so the value came to it from the
  // host.
  EXPECT_EQ(joiner_.session.Terms().seed, 31u);
  EXPECT_GT(joiner_.records.size(), 50u);
  EXPECT_EQ(dialog.GetWindowText().rfind("Gridbrawl - online, ", 0), 0u) << dialog.GetWindowText();
  // The figures depend on the real clock, so only the fixed words between them are looked for.
  EXPECT_NE(dialog.GetWindowText().find(" ms, rollback "), std::string::npos) << dialog.GetWindowText();
}

TEST_F(OnlineWindowTest, TheOtherSidesPausePausesTheWindowAndTheWindowsSoundStaysItsOwn) {
  GameDialog& dialog = OpenHost();
  network_.Connect();
  // Stays -1 until the script is asked for tick 120, which tells a pause that was never requested
  // from one that did not work.
  int pauseTick = -1;
  const InputScript script = [&pauseTick](net::Side side, int tick) {
    net::SideInput input = VaryingKeys(side, tick);
    // The script goes by tick and not by frame, so the Pause lands on tick 120 however many frames
    // the connection took to start.
    if (tick == 120) {
      input.AddShared(PanelAction::Pause);
      pauseTick = tick;
    }
    return input;
  };
  for (int i = 0; i < 100; ++i) Frame(script);
  // Clicked while the match runs, so the joiner's records would show the click if the window sent
  // it along.
  dialog.controlPanel.OnSound();
  // The 100 frames are a limit: the loop stops as soon as the pause shows in the window.
  for (int i = 0; i < 100 && !dialog.world.paused; ++i) Frame(script);
  ASSERT_EQ(pauseTick, 120);
  EXPECT_TRUE(dialog.world.paused);
  EXPECT_TRUE(joiner_.world.paused);
  // A fatal check, because reading records[120] needs at least 121 of them.
  ASSERT_GT(joiner_.records.size(), 120u);
  EXPECT_EQ(joiner_.records[120].panel.count, 1);
  EXPECT_FALSE(dialog.sounds.soundSetting) << "the window's Sound box switches the window's sound";
  for (const TickCommands& record : joiner_.records) {
    for (PanelAction a : record.panel) EXPECT_NE(a, PanelAction::Sound) << "a Sound click crossed the network";
  }
}

// The window goes by the steady clock: the joiner's silence is a real second and a bit.
TEST_F(OnlineWindowTest, ABreakShowsTheConnectionInterruptedWithTheSecondsLeftThenTheMatchAgain) {
  GameDialog& dialog = OpenHost();
  network_.Connect();
  for (int i = 0; i < 60; ++i) Frame(VaryingKeys);
  dialog.OnTimer(0);  // takes the joiner's last packet; then nothing comes
  // The test sleeps instead of calling Frame, so the joiner sends nothing while the window's real
  // clock runs on for 1.2 seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  dialog.OnTimer(0);
  const std::string title = dialog.GetWindowText();
  // The pattern takes 20 to 29 seconds, as a slow machine may lose a few of them between the last
  // packet and this title.
  EXPECT_TRUE(std::regex_match(title, std::regex("Gridbrawl - online, Connection interrupted, 2[0-9] s left"))) << title;
  EXPECT_TRUE(messages.messages.empty()) << "the match holds: nothing is told yet";
  for (int i = 0; i < 5; ++i) Frame(VaryingKeys);
  EXPECT_NE(dialog.GetWindowText().find(" ms, rollback "), std::string::npos) << dialog.GetWindowText();
}

// The joiner's game ends without a word and another, with the token the first was welcomed with, comes
// at once (a new address): the window sends it the match so far and plays on with it to the end.
TEST_F(OnlineWindowTest, TheHostWindowTakesItsJoinerBackAndPlaysOnWithIt) {
  GameDialog& dialog = OpenHost();
  network_.Connect();
  for (int i = 0; i < 80; ++i) Frame(VaryingKeys);
  ASSERT_EQ(joiner_.session.State(), net::SessionState::Playing) << joiner_.session.EndMessage();
  network_.EndJoinersGame();
  net::SessionConfig again = OnlinePair::Config(net::Side::Joiner, 0, 0, 0);
  // The old session object still holds its token, although its game on the network has ended.
  again.rejoinToken = joiner_.session.RejoinToken();
  // A second machine on side 1. Frame would step joiner_, so the loop below moves the clock, the
  // window and this machine itself.
  OnlineMachine back(network_.Side(1), again);
  network_.Connect();
  for (int i = 0; i < 80; ++i) {
    now_ += 25;
    network_.SetNow(now_);
    dialog.OnTimer(0);
    back.Frame(now_, VaryingKeys);
  }
  ASSERT_EQ(back.session.State(), net::SessionState::Playing) << back.session.EndMessage();
  // Ticks taken over from the match so far: with more than 30 of them this is the old match
  // resumed and not a new one. The next check asks for ticks played beyond those.
  EXPECT_GT(back.session.ResumedTicks(), 30);
  EXPECT_GT(back.records.size(), static_cast<std::size_t>(back.session.ResumedTicks()));
  // Running the recorded commands straight through from seed 31 has to give the same hashes, so
  // the break left no trace in the match.
  EXPECT_EQ(back.hashes, StraightRun(back.records, 31));
  // std::equal reads as many records from back as joiner_ has, and this check keeps it from
  // running past the end.
  ASSERT_GE(back.records.size(), joiner_.records.size());
  EXPECT_TRUE(std::equal(joiner_.records.begin(), joiner_.records.end(), back.records.begin()))
      << "the ticks the first game had final are the ones the second ran";
  EXPECT_NE(dialog.GetWindowText().find(" ms, rollback "), std::string::npos) << dialog.GetWindowText();
  EXPECT_TRUE(messages.messages.empty());
}

// A process id no game runs under any more: a child's that has ended.
pid_t EndedProcessId() {
  const pid_t child = fork();
  // _exit and not exit: the child must not run the test program's exit handlers or flush its
  // copies of the output buffers.
  if (child == 0) _exit(0);
  int status = 0;
  // Until it is waited for, an ended child stays as a zombie, and its id still counts as a
  // process.
  waitpid(child, &status, 0);
  return child;
}

// The host's game ends without a word; the host window started again on the same port finds the
// ticket that game kept, waits for the joiner that stayed, is sent the match so far and plays on.
TEST_F(OnlineWindowTest, AHostWindowStartedAgainTakesTheMatchBackFromTheJoinerThatStayed) {
  // The ticket written below holds the same number as sixteen hex digits, padded with zeros in
  // front; change both together.
  constexpr std::uint64_t kToken = 0x7e57ab1e5eedULL;
  // Another seed than the window's own: the match's holds.
  net::SessionConfig first = OnlinePair::Config(net::Side::Host, 0, 77, 0);
  first.rejoinToken = kToken;
  // On the heap, so that this first host can be destroyed before the window takes over side 0.
  auto host = std::make_unique<OnlineMachine>(network_.Side(0), first);
  network_.Connect();
  for (int i = 0; i < 80; ++i) {
    now_ += 25;
    network_.SetNow(now_);
    host->Frame(now_, VaryingKeys);
    joiner_.Frame(now_, VaryingKeys);
  }
  ASSERT_EQ(joiner_.session.State(), net::SessionState::Playing) << joiner_.session.EndMessage();
  network_.EndHostsGame();
  host.reset();
  // What the first game kept, as a game killed mid-match leaves it.
  const std::filesystem::path folder = std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "gridbrawl" / "rejoin";
  std::filesystem::create_directories(folder);
  // The file's name gives the side and the port, and its line the token, the id of the process
  // holding it and the session's id. With an ended process as holder the first game counts as
  // gone. The ticket must be in place before OpenHost.
  std::ofstream(folder / "host-24642") << "00007e57ab1e5eed " << EndedProcessId() << " " << first.sessionId << "\n";
  GameDialog& dialog = OpenHost();
  dialog.OnTimer(0);
  // Read before HostListens, while the window is still waiting for the joiner to come back.
  EXPECT_EQ(dialog.GetWindowText(), "Gridbrawl - online, taking the match back on port 24642: waiting for the other player");
  network_.HostListens();
  // Up to 400 frames, or 400 x 25 ms = 10 seconds of the test's clock, for the joiner to come
  // back. The 80 frames after that show that play goes on beyond the rejoin.
  for (int i = 0; i < 400 && joiner_.session.Rejoins() == 0; ++i) Frame(VaryingKeys);
  for (int i = 0; i < 80; ++i) Frame(VaryingKeys);
  ASSERT_EQ(joiner_.session.Rejoins(), 1) << dialog.GetWindowText();
  EXPECT_GT(joiner_.records.size(), static_cast<std::size_t>(joiner_.session.RejoinTick()) + 40);
  // 77 is the first game's seed: the match taken back keeps it, although the window's own plan
  // says 31.
  EXPECT_EQ(joiner_.hashes, StraightRun(joiner_.records, 77));
  EXPECT_GT(joiner_.session.Stats().hashesChecked, joiner_.session.RejoinTick()) << "the window's ticks were compared";
  EXPECT_EQ(joiner_.session.State(), net::SessionState::Playing) << joiner_.session.EndMessage();
  EXPECT_NE(dialog.GetWindowText().find(" ms, rollback "), std::string::npos) << dialog.GetWindowText();
  EXPECT_TRUE(messages.messages.empty());
  std::ifstream kept(folder / "host-24642");
  std::string token;
  long holder = 0;
  // The token is read as text and the holder as a number; the session's id after them is not
  // looked at.
  ASSERT_TRUE(kept >> token >> holder);
  EXPECT_EQ(token, "00007e57ab1e5eed");
  EXPECT_EQ(holder, static_cast<long>(getpid())) << "the ticket is the new game's now";
}

TEST_F(OnlineWindowTest, WhenTheOtherPlayerLeavesTheWindowSaysSoAndStaysOpen) {
  GameDialog& dialog = OpenHost();
  network_.Connect();
  for (int i = 0; i < 60; ++i) Frame(VaryingKeys);
  joiner_.session.Leave();
  // A few frames let the joiner's leaving cross the network and reach the window.
  for (int i = 0; i < 5; ++i) Frame(VaryingKeys);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "The other player has left");
  EXPECT_EQ(messages.messages[0].caption, "Gridbrawl");
  EXPECT_EQ(dialog.GetWindowText(), "Gridbrawl - online, The other player has left");
  EXPECT_FALSE(dialog.Ended());
  EXPECT_EQ(dialog.ExitStatus(), 0);
  for (int i = 0; i < 5; ++i) dialog.OnTimer(0);
  EXPECT_EQ(messages.messages.size(), 1u) << "told once";
}

TEST_F(OnlineWindowTest, EscAndRestartAskOnlyWhileTheMatchIsPlayed) {
  GameDialog& dialog = OpenHost();
  // Questions are answered No from here on, so the ones asked below are declined.
  messages.answer = false;
  dialog.OnTimer(0);
  dialog.controlPanel.OnRestart();
  EXPECT_TRUE(messages.questions.empty()) << "nothing to lose while waiting for a player";
  // Takes out the Restart that went through unasked, or the check for an empty list further down
  // would find it.
  dialog.controlPanel.TakeActions();
  network_.Connect();
  for (int i = 0; i < 60; ++i) Frame(VaryingKeys);
  ASSERT_EQ(dialog.world.score[0] + dialog.world.score[1], 0) << "a goal would make the question ask anyway";
  dialog.OnKeyDown(SDLK_ESCAPE);
  dialog.controlPanel.OnRestart();
  ASSERT_EQ(messages.questions.size(), 2u);
  EXPECT_EQ(messages.questions[0].text, "Leave the match?");
  EXPECT_EQ(messages.questions[1].text, "Restart the match?");
  EXPECT_FALSE(messages.questions[1].escapeSaysYes) << "Esc in the Restart question must keep the match";
  EXPECT_FALSE(dialog.Ended());
  EXPECT_TRUE(dialog.controlPanel.TakeActions().Empty()) << "a Restart the player declined was passed on";
  joiner_.session.Leave();
  for (int i = 0; i < 5; ++i) Frame(VaryingKeys);
  // The same key as before, but with the match over it ends the window without a question.
  dialog.OnKeyDown(SDLK_ESCAPE);
  EXPECT_EQ(messages.questions.size(), 2u) << "the match had ended: nothing to ask";
  EXPECT_TRUE(dialog.Ended());
}

TEST_F(OnlineWindowTest, AConnectionThatCannotBeOpenedEndsTheWindowWithAMessageAndStatusOne) {
  GameServices services = Services();
  // A plan with nothing set is enough, as the factory below fails without looking at it.
  services.plan.online = OnlinePlan{};
  services.openConnection = [](const OnlinePlan&, std::string& error) -> std::unique_ptr<net::Transport> {
    error = "cannot listen on UDP port 24642: it is in use or not allowed";
    return nullptr;
  };
  dialog_ = std::make_unique<GameDialog>(services);
  // Create still succeeds. The failed connection shows in the message, in Ended and in the exit
  // status, not in this result.
  ASSERT_TRUE(dialog_->Create(resources::kMainDialog, nullptr));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "cannot listen on UDP port 24642: it is in use or not allowed");
  EXPECT_TRUE(dialog_->Ended());
  EXPECT_EQ(dialog_->ExitStatus(), 1);
}

}  // namespace

namespace {

TEST_F(OnlineWindowTest, ADesyncStopsTheMatchNamingTheTickAndKeepsTheWindowsReplay) {
  // Made before the window opens, so that its replays go to this test's own folder.
  ScratchStateHome state;
  GameDialog& dialog = OpenHost();
  network_.Connect();
  for (int i = 0; i < 80; ++i) Frame(VaryingKeys);
  // Changes the joiner's world behind the commands' back: both sides go on with the same input,
  // but their matches no longer agree.
  joiner_.world.score[0] += 1;  // the other machine's match goes its own way
  for (int i = 0; i < 40 && messages.messages.empty(); ++i) Frame(VaryingKeys);
  ASSERT_EQ(messages.messages.size(), 1u);
  const std::string& text = messages.messages[0].text;
  const int tick = joiner_.session.DesyncTick();
  // The score was changed after 80 frames, so a very early tick here would mean that the two had
  // differed before that.
  EXPECT_GT(tick, 40);
  EXPECT_NE(text.find("The two machines' matches differ after tick " + std::to_string(tick)), std::string::npos) << text;
  EXPECT_NE(text.find("This machine's replay: " + state.Replays().string() + "/desync-host-"), std::string::npos) << text;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(state.Replays())) files.push_back(entry.path());
  // Just the desync replay is left: the online-host- file that a match has while it plays is no
  // longer beside it.
  ASSERT_EQ(files.size(), 1u);
  replay::Replay kept;
  std::string error;
  ASSERT_TRUE(replay::ReadFile(files[0].string(), kept, error)) << error;
  EXPECT_EQ(kept.seed, 31u);
  // The replay must reach the tick named in the message, or it could not show where the matches
  // part.
  EXPECT_GE(static_cast<int>(kept.ticks.size()), tick);
  EXPECT_FALSE(dialog.Ended()) << "the window stays";
}

TEST_F(OnlineWindowTest, WithoutRecordTheMatchIsInTheReplayFolderWhileItPlaysAndGoesAtACleanEnd) {
  ScratchStateHome state;
  GameDialog& dialog = OpenHost();
  network_.Connect();
  for (int i = 0; i < 120; ++i) Frame(VaryingKeys);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(state.Replays())) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].filename().string().rfind("online-host-", 0), 0u) << files[0];
  replay::Replay soFar;
  std::string error;
  ASSERT_TRUE(replay::ReadFile(files[0].string(), soFar, error)) << error;
  // The file can be read in the middle of the match, and cut marks that its end has not been
  // written.
  EXPECT_TRUE(soFar.cut) << "what a crash now would leave";
  EXPECT_EQ(soFar.seed, 31u);
  EXPECT_GE(soFar.ticks.size(), 40u);
  // This is the clean end: it succeeds and takes the file out of the folder, since no recording
  // was asked for.
  ASSERT_TRUE(dialog.SaveRecording(error)) << error;
  EXPECT_TRUE(std::filesystem::is_empty(state.Replays()));
}

// The title's news is written over the field too, and this machine's camera says "You".
TEST_F(OnlineWindowTest, TheSignSaysWhatTheWindowWaitsForAndTheHostsCameraIsYou) {
  GameDialog& dialog = OpenHost();
  dialog.OnTimer(0);
  EXPECT_EQ(dialog.Sign().Text(), "Waiting for a player on port 24642");
  EXPECT_EQ(dialog.player1Window.Label().GetWindowText(), "Player 1 - You");
  EXPECT_EQ(dialog.player2Window.Label().GetWindowText(), "Player 2");
  // The panel reminds of this machine's keys alone, and the host plays as player 1.
  EXPECT_TRUE(dialog.controlPanel.GetDlgItem(resources::kPlayer1DriveKeys)->IsWindowVisible());
  EXPECT_FALSE(dialog.controlPanel.GetDlgItem(resources::kPlayer2DriveKeys)->IsWindowVisible());
  network_.Connect();
  for (int i = 0; i < 60; ++i) Frame(VaryingKeys);
  // The sign is hidden while the match is played and comes back with the next news.
  EXPECT_FALSE(dialog.Sign().IsShown()) << dialog.Sign().Text();
  joiner_.session.Leave();
  for (int i = 0; i < 5; ++i) Frame(VaryingKeys);
  EXPECT_EQ(dialog.Sign().Text(), "The other player has left");
}

}  // namespace

namespace {

// The board's words from the session's figures: the round trip, the rollback and waiting read at a
// glance, and past what prediction covers (with this side's input delay on top) a warning.
TEST(ConnectionIndicatorTest, TheFiguresReadAtAGlanceAndALongRoundTripWarns) {
  // The figures are the round trip in ms, the rollback, whether the match waits, and the input
  // delay in ticks. The limit is 500 ms without delay and 700 with a delay of 4, which makes 50 ms
  // for each tick of delay and 600 for a delay of 2. The warning starts beyond the limit: 500 and
  // 600 pass, 501 and 701 warn.
  const struct {
    ConnectionFigures figures;
    const char* text;
    bool warning;
  } cases[] = {
      {{48, 2, false, 0}, "48 ms, rollback 2", false},
      {{500, 10, true, 0}, "500 ms, rollback 10, waiting", false},
      {{501, 10, true, 0}, "501 ms, rollback 10, waiting - slower than the 500 ms prediction covers: the match waits", true},
      {{600, 8, false, 2}, "600 ms, rollback 8", false},
      {{701, 8, false, 4}, "701 ms, rollback 8 - slower than the 700 ms prediction covers: the match waits", true},
  };
  for (const auto& c : cases) {
    const ConnectionReading reading = ReadConnection(c.figures);
    EXPECT_EQ(reading.text, c.text);
    EXPECT_EQ(reading.warning, c.warning) << c.text;
  }
}

// In the window, on the clock the window keeps: the board comes with the match, and turns into the
// warning once the packets take 300 ms each way.
TEST_F(OnlineWindowTest, TheConnectionBoardShowsTheFiguresAndWarnsOfASlowConnection) {
  GameDialog& dialog = OpenHost();
  EXPECT_FALSE(dialog.Connection().IsShown()) << "no board before the match";
  network_.Connect();
  // Unlike Frame, this sleeps and takes the time from net::SteadyMs, so the joiner and the network
  // share the window's clock. On the test's own clock the round trip the window measures would not
  // follow the link's delay.
  auto realFrames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      now_ = net::SteadyMs();
      network_.SetNow(now_);
      dialog.OnTimer(0);
      joiner_.Frame(now_, VaryingKeys);
    }
  };
  realFrames(40);
  ASSERT_TRUE(dialog.Connection().IsShown());
  const std::string text = dialog.Connection().Label().GetWindowText();
  EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]+ ms, rollback [0-9]+(, waiting)?"))) << text;
  EXPECT_FALSE(dialog.Connection().Warning());
  // Both directions are slowed, so a round trip takes at least 300 + 300 = 600 ms, more than the
  // 500 ms covered without input delay.
  for (int side : {0, 1}) network_.SetLink(side, FakeNetwork::Link{300, 0, 0});
  // The window learns of the slower link only from packets that have crossed it, so it gets up to
  // 200 frames, at least five real seconds, to show the warning.
  for (int i = 0; i < 200 && !dialog.Connection().Warning(); ++i) realFrames(1);
  EXPECT_TRUE(dialog.Connection().Warning()) << dialog.Connection().Label().GetWindowText();
  EXPECT_NE(dialog.Connection().Label().GetWindowText().find("prediction covers"), std::string::npos);
}

}  // namespace
