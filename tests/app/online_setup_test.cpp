// The "Play online..." dialog's stages: the lobby asked without holding the caller, its refusals and
// the player's typing mistakes in plain words, then the match followed from waiting to its end.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "app/online_setup.h"
#include "app/text_field.h"

namespace {

using Stage = OnlineSetup::Stage;

// A lobby step that answers once the test lets it, as the lobby's few seconds would.
struct HeldLobby {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool ok = true;
  std::string refusal;
  std::string askedFor;  // the plan's host as the step saw it: the joiner's code
  int calls = 0;

  OnlineSetup::LobbyStep Step() {
    return [this](const std::string&, OnlinePlan& plan, std::shared_ptr<platform::IceLink>&, std::string& error) {
      ++calls;
      askedFor = plan.host;
      released.wait();
      if (!ok) {
        error = refusal;
        return false;
      }
      plan.roomCode = "K7M-Q2P";
      return true;
    };
  }
};

// Polls as the window's timer does, for a bounded time.
std::optional<OnlineSetup::Ready> AwaitReady(OnlineSetup& setup) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (setup.GetStage() == Stage::Asking && std::chrono::steady_clock::now() < deadline) {
    if (std::optional<OnlineSetup::Ready> ready = setup.TakeReady()) return ready;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

TEST(OnlineSetup, AHostWaitsWithItsCodeThenPlaysAndIsOfferedAnotherMatchAtTheEnd) {
  HeldLobby lobby;
  OnlineSetup setup(lobby.Step());
  EXPECT_EQ(setup.GetStage(), Stage::Idle);
  ASSERT_TRUE(setup.Host("127.0.0.1:24643", OnlinePlan{}));
  EXPECT_EQ(setup.GetStage(), Stage::Asking);
  EXPECT_EQ(setup.Words(), "Asking the lobby at 127.0.0.1:24643 for a room...");
  // Asked again while the lobby has not answered: nothing more is asked, and the caller is not held.
  EXPECT_FALSE(setup.Join("127.0.0.1:24643", "K7M-Q2P", OnlinePlan{}));
  EXPECT_FALSE(setup.TakeReady());
  lobby.release.set_value();
  std::optional<OnlineSetup::Ready> ready = AwaitReady(setup);
  ASSERT_TRUE(ready);
  EXPECT_EQ(lobby.calls, 1);
  EXPECT_EQ(ready->plan.side, net::Side::Host);
  EXPECT_EQ(setup.Code(), "K7M-Q2P");
  EXPECT_EQ(setup.GetStage(), Stage::Waiting);

  struct Step {
    net::SessionState state;
    bool paired;
    Stage stage;
    const char* words;
  };
  const Step steps[] = {
      {net::SessionState::Connecting, false, Stage::Waiting, "Waiting for the other player: tell them the code K7M-Q2P."},
      {net::SessionState::Connecting, true, Stage::Connecting, "Connecting to the other player..."},
      {net::SessionState::Playing, true, Stage::Playing, "Playing."},
      {net::SessionState::Ended, true, Stage::Ended, "The other player has left. Host again, or join another code."},
  };
  for (const Step& step : steps) {
    setup.Follow(step.state, step.paired, "The other player has left");
    EXPECT_EQ(setup.GetStage(), step.stage);
    EXPECT_EQ(setup.Words(), step.words);
  }
}

TEST(OnlineSetup, AJoinerAsksForTheCodeAsTypedAndConnects) {
  HeldLobby lobby;
  lobby.release.set_value();
  OnlineSetup setup(lobby.Step());
  ASSERT_TRUE(setup.Join("lobby.example.org", " k7m-q2p ", OnlinePlan{}));
  std::optional<OnlineSetup::Ready> ready = AwaitReady(setup);
  ASSERT_TRUE(ready);
  EXPECT_EQ(lobby.askedFor, "K7M-Q2P");
  EXPECT_EQ(ready->plan.side, net::Side::Joiner);
  EXPECT_EQ(setup.GetStage(), Stage::Connecting);
  setup.Follow(net::SessionState::Connecting, false, "");
  EXPECT_EQ(setup.GetStage(), Stage::Connecting);
}

// Each failure in the words the dialog shows; a typing mistake never reaches the lobby.
TEST(OnlineSetup, FailuresAreToldInPlainWords) {
  struct Case {
    const char* lobby;
    const char* code;  // null: hosting
    const char* refusal;  // the lobby's, or null when it is not asked
    const char* words;
  };
  const Case cases[] = {
      {"127.0.0.1", "K7M-Q2P", "No room has the code K7M-Q2P", "No room has the code K7M-Q2P"},
      {"127.0.0.1:9", nullptr, "The lobby at 127.0.0.1:9 does not answer", "The lobby at 127.0.0.1:9 does not answer"},
      {"127.0.0.1", "K7M", nullptr, "'K7M' is not a room's code: a code reads like K7M-Q2P."},
      {"127.0.0.1", "", nullptr, "Type the room's code the host was given, such as K7M-Q2P."},
      {"", nullptr, nullptr, "Type the lobby's address, such as lobby.example.org or 192.0.2.7:24643."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    HeldLobby lobby;
    lobby.ok = false;
    lobby.refusal = c.refusal ? c.refusal : "";
    lobby.release.set_value();
    OnlineSetup setup(lobby.Step());
    ASSERT_TRUE(c.code ? setup.Join(c.lobby, c.code, OnlinePlan{}) : setup.Host(c.lobby, OnlinePlan{}));
    EXPECT_FALSE(AwaitReady(setup));
    EXPECT_EQ(setup.GetStage(), Stage::Failed);
    EXPECT_EQ(setup.Words(), c.words);
    EXPECT_EQ(lobby.calls, c.refusal ? 1 : 0);
    // A match's news does not hide the failure.
    setup.Follow(net::SessionState::Playing, false, "");
    EXPECT_EQ(setup.GetStage(), Stage::Failed);
  }
}

TEST(TextField, KeysEditTheText) {
  struct Case {
    const char* before;
    SDL_Keycode key;
    SDL_Keymod mods;
    bool taken;
    const char* after;
  };
  const Case cases[] = {
      {"k7m", SDLK_MINUS, KMOD_NONE, true, "k7m-"},
      {"", SDLK_k, KMOD_LSHIFT, true, "K"},
      {"127.0.0.1", SDLK_SEMICOLON, KMOD_RSHIFT, true, "127.0.0.1:"},
      {"ab", SDLK_BACKSPACE, KMOD_NONE, true, "a"},
      {"", SDLK_BACKSPACE, KMOD_NONE, true, ""},
      {"ab", SDLK_RETURN, KMOD_NONE, false, "ab"},
      {"ab", SDLK_ESCAPE, KMOD_NONE, false, "ab"},
      {"ab", SDLK_TAB, KMOD_NONE, false, "ab"},
      {"ab", SDLK_1, KMOD_LSHIFT, false, "ab"},
      {"ab", SDLK_a, KMOD_LCTRL, false, "ab"},
      {"abcdefghij", SDLK_k, KMOD_NONE, true, "abcdefghij"},  // full at ten
  };
  for (const Case& c : cases) {
    std::string text = c.before;
    EXPECT_EQ(TextField::Edit(text, c.key, c.mods, 10), c.taken) << c.before << " " << c.key;
    EXPECT_EQ(text, c.after) << c.before << " " << c.key;
  }
}

}  // namespace
