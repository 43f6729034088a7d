// The main dialog's start-up with each of its stops, the running set-up, one tick, and the two endings.
#include <algorithm>
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/game_app.h"
#include "platform/ui/host_window.h"
#include "platform/ui/sdl_events.h"
#include "platform/ui/static_text.h"

namespace {

using app_test::AppTest;

// Gives a graphics object whose CreateDevice fails. Start-up then gets past making the graphics
// and stops at the field's device, the last of the stops tested below.
gfx::Ref<gfx::Graphics> FailingDeviceGraphics() {
  auto graphics = gfx::MakeRef<gfx::RecordingGraphics>();
  graphics->failCreateDevice = true;
  return graphics;
}

// Services() supplies the fakes a dialog starts with, Open() makes the dialog, and messages
// records the boxes and questions it raises. Tests change the services before Open and afterwards
// mostly call the dialog's handlers directly, so a tick is one OnTimer call and not a wait for the
// clock. A test that opens several dialogs resets dialog_ before the next one.
class GameDialogTest : public app_test::GameDialogTest {
 protected:
  // Start-up puts real windows where the template has static labels. Finding a label that still
  // reads Static under the id means the replacement has not happened.
  static bool IsPlaceholder(ui::Window& dialog, int id) {
    ui::Window* control = dialog.GetDlgItem(id);
    return dynamic_cast<ui::StaticText*>(control) != nullptr && control->GetWindowText() == "Static";
  }
};

TEST_F(GameDialogTest, EachStartUpStopLeavesTheWindowAsFarAsItGotWithoutATimer) {
  struct Case {
    const char* stop;
    bool hasInput;
    bool hasKeyboard;
    GraphicsHost::GraphicsCreator graphics;
    std::vector<std::string> texts;
    bool viewsReplaced;
  };
  const GraphicsHost::GraphicsCreator recording = [] { return gfx::MakeRef<gfx::RecordingGraphics>(); };
  // Each case gets further than the one before. Only a failing field device comes late enough for
  // the views to have replaced their placeholders, and it alone raises two messages; missing
  // graphics raise none.
  const Case cases[] = {
      {"no input system", false, false, recording, {"DirectInput Connection Creation Failed!"}, false},
      {"no keyboard", true, false, recording, {"DirectInput Keyboard initialization failed!"}, false},
      {"no graphics", true, true, nullptr, {}, false},
      {"field device fails", true, true, FailingDeviceGraphics,
       {"D3D Creation Failed during CreateDevice", "D3D device initialization failed - Error attaching to window!"},
       true},
  };
  for (const Case& c : cases) {
    messages.messages.clear();
    GameServices services = Services(c.hasInput, c.hasKeyboard);
    services.createGraphics = c.graphics;
    GameDialog& dialog = Open(services);
    ASSERT_EQ(messages.messages.size(), c.texts.size()) << c.stop;
    for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(messages.messages[i].text, c.texts[i]) << c.stop;
    if (c.texts.size() == 1) {
      EXPECT_EQ(messages.messages[0].caption, "Gridbrawl") << c.stop;
    }
    EXPECT_EQ(IsPlaceholder(dialog, resources::kFieldPlaceholder), !c.viewsReplaced) << c.stop;
    EXPECT_EQ(IsPlaceholder(dialog, resources::kPlayer1Placeholder), !c.viewsReplaced) << c.stop;
    // The panel's placeholder remains even where the views are in, so the panel comes after the
    // devices.
    EXPECT_TRUE(IsPlaceholder(dialog, resources::kControlPanelPlaceholder)) << c.stop;
    // No stop leaves these windows pointing at a view, not even after the views have replaced the
    // placeholders.
    EXPECT_EQ(dialog.fieldWindow.viewport, nullptr) << c.stop;
    EXPECT_EQ(dialog.player1Window.viewport, nullptr) << c.stop;
    // Without a timer no tick runs on a half-built dialog.
    EXPECT_TRUE(ui::WindowSystem::Get().Timers().Empty()) << c.stop;
    dialog_.reset();
  }
}

TEST_F(GameDialogTest, AFullStartUpWiresViewsPanelSoundKeyboardAndTimer) {
  GameDialog& dialog = Open(Services());
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(dialog.GetDlgItem(resources::kFieldPlaceholder), &dialog.fieldWindow);
  EXPECT_EQ(dialog.GetDlgItem(resources::kPlayer2Placeholder), &dialog.player2Window);
  EXPECT_EQ(dialog.fieldWindow.viewport, &dialog.fieldView);
  EXPECT_EQ(dialog.player1Window.viewport, &dialog.player1View);
  EXPECT_EQ(dialog.player2Window.viewport, &dialog.player2View);
  EXPECT_TRUE(dialog.fieldWindow.externalRefresh);
  // The viewports take the windows' outer size.
  EXPECT_EQ(dialog.fieldView.width, 779);
  EXPECT_EQ(dialog.fieldView.height, 557);
  EXPECT_EQ(dialog.player1View.width, 195);
  EXPECT_EQ(dialog.player1View.height, 163);
  EXPECT_EQ(dialog.fieldView.clearColor, 0x19u);
  EXPECT_EQ(dialog.player2View.clearColor, 0x19u);
  EXPECT_FLOAT_EQ(dialog.fieldView.requestedExtents.left, -430.0f);
  EXPECT_FLOAT_EQ(dialog.fieldView.requestedExtents.top, 300.0f);
  EXPECT_FLOAT_EQ(dialog.player1View.requestedExtents.right, 5.0f);
  EXPECT_EQ(dialog.fieldView.leftView, &dialog.player1View);
  EXPECT_EQ(dialog.fieldView.rightView, &dialog.player2View);
  EXPECT_EQ(dialog.player1View.world, &dialog.world);
  EXPECT_EQ(dialog.GetDlgItem(0), &dialog.controlPanel);
  // The panel above the views, and the status sign above everything.
  const std::vector<ui::Window*>& children = dialog.Children();
  // The position among the children is the stacking order: a later child lies above an earlier
  // one.
  const auto place = [&](const ui::Window* w) { return std::find(children.begin(), children.end(), w) - children.begin(); };
  EXPECT_GT(place(&dialog.controlPanel), place(&dialog.fieldWindow));
  EXPECT_GT(place(&dialog.controlPanel), place(&dialog.player2Window));
  EXPECT_EQ(children.back(), &dialog.Sign().Label());
  EXPECT_TRUE(player.initialised);
  EXPECT_FALSE(ui::WindowSystem::Get().Timers().Empty());
  const auto items = dialog.SystemMenu().VisibleItems();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].id, 16u);
  EXPECT_EQ(items[0].text, "&About Gridbrawl...");
  EXPECT_EQ(items[1].id, resources::kControlsCommand);
  EXPECT_EQ(items[1].text, "&Controls...");
  // The cast holds because Services() supplies the fake keyboard, which records the window it was
  // attached to and whether it is being read.
  auto* keyboard = static_cast<app_test::FakeKeyboard*>(dialog.keyboard.get());
  EXPECT_EQ(keyboard->window_, &dialog);
  EXPECT_TRUE(keyboard->reading_);
}

TEST_F(GameDialogTest, ATimerEventRunsOneTickThatRedrawsTheThreeViews) {
  GameDialog& dialog = Open(Services());
  dialog.OnTimer(0);
  // One tick lowers the zoom by 0.1: 9.9 here and 9.8 after the next.
  EXPECT_FLOAT_EQ(dialog.world.zoom, 9.9f);
  for (GameView* view : {static_cast<GameView*>(&dialog.fieldView), &dialog.player1View, &dialog.player2View}) {
    auto* device = static_cast<gfx::RecordingDevice*>(view->device.get());
    EXPECT_EQ(device->CallsOf(gfx::DeviceOp::Present).size(), 1u);
  }
  dialog.controlPanel.OnPause();
  dialog.OnTimer(0);
  EXPECT_FLOAT_EQ(dialog.world.zoom, 9.8f);  // the zoom steps on while paused, nothing is drawn
  // Still the one Present of the first tick, though the dialog has had two.
  EXPECT_EQ(static_cast<gfx::RecordingDevice*>(dialog.fieldView.device.get())->CallsOf(gfx::DeviceOp::Present).size(), 1u);
}

TEST_F(GameDialogTest, EscTheCloseBoxAndQuitAskBeforeAMatchWithAGoalIsLeft) {
  // The ways differ in what leaving means: Esc and the close box end the dialog, while Quit
  // destroys its window, so each way brings its own test.
  struct Way {
    const char* how;
    void (*leave)(GameDialog&);
    bool (*left)(GameDialog&);
  };
  const Way ways[] = {
      {"Esc", [](GameDialog& d) { d.OnKeyDown(SDLK_ESCAPE); }, [](GameDialog& d) { return d.Ended(); }},
      {"close box", [](GameDialog& d) { d.OnClose(); }, [](GameDialog& d) { return d.Ended(); }},
      {"Quit", [](GameDialog& d) { d.controlPanel.OnQuit(); }, [](GameDialog& d) { return !d.IsWindow(); }},
  };
  struct Case {
    int goals;
    bool answer;
    bool asked;
    bool leaves;
  };
  // With no goal the dialog closes unasked. With one goal it asks, and the answer decides: yes
  // leaves, no stays. Run for all three ways, that makes nine matches.
  const Case cases[] = {{0, false, false, true}, {1, true, true, true}, {1, false, true, false}};
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      dialog_.reset();
      messages.questions.clear();
      messages.answer = c.answer;
      GameDialog& dialog = Open(Services());
      dialog.world.score[1] = c.goals;
      way.leave(dialog);
      const std::string how = std::string(way.how) + " after " + std::to_string(c.goals) + " goals";
      ASSERT_EQ(messages.questions.size(), c.asked ? 1u : 0u) << how;
      if (c.asked) {
        EXPECT_EQ(messages.questions[0].text, "Leave the match?") << how;
        EXPECT_TRUE(messages.questions[0].escapeSaysYes) << how;
      }
      EXPECT_EQ(way.left(dialog), c.leaves) << how;
    }
  }
  // Restart at one keyboard is the players' own business: it asks nothing.
  dialog_.reset();
  messages.questions.clear();
  GameDialog& dialog = Open(Services());
  dialog.world.score[0] = 3;
  dialog.controlPanel.OnRestart();
  EXPECT_TRUE(messages.questions.empty());
  // The restart waits in the panel's actions until they are taken, and is not done on the spot.
  EXPECT_FALSE(dialog.controlPanel.TakeActions().Empty());
}

TEST_F(GameDialogTest, AReplayThatNoLongerMatchesSaysSoInASentenceAndFailsTheRun) {
  GameServices services = Services();
  replay::Replay recorded;
  recorded.gameVersion = "0";
  recorded.seed = 1;
  // Two intervals of ticks go with two hashes, one for each interval.
  recorded.ticks.resize(2 * replay::kHashInterval);
  recorded.hashes = {1, 2};  // no match hashes to these
  services.plan.replay = recorded;
  GameDialog& dialog = Open(services);
  // At most three intervals are run, one more than was recorded, and the loop ends at the first
  // message.
  for (int i = 0; i < 3 * replay::kHashInterval && messages.messages.empty(); ++i) dialog.OnTimer(0);
  ASSERT_EQ(messages.messages.size(), 1u);
  const std::string& text = messages.messages[0].text;
  EXPECT_EQ(text.rfind("The replay no longer matches the game at tick 39", 0), 0u) << text;
  EXPECT_EQ(text.back(), '.') << text;
  EXPECT_EQ(dialog.ExitStatus(), 1);
}

TEST_F(GameDialogTest, TheMenuChoosesWhoDrivesPlayer2AndChecksTheChoice) {
  GameServices services = Services();
  services.plan.computer = computer::Level::Hard;
  GameDialog& dialog = Open(services);
  // Reads the menu afresh at each call, so the result follows the latest choice.
  const auto checked = [&dialog] {
    std::vector<unsigned> ids;
    for (const ui::MenuItem& item : dialog.SystemMenu().VisibleItems()) {
      if (item.checked) ids.push_back(item.id);
    }
    return ids;
  };
  std::vector<std::string> texts;
  for (const ui::MenuItem& item : dialog.SystemMenu().VisibleItems()) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"&About Gridbrawl...", "&Controls...", "How to &play...", "Play &online...", "",
                                             "Player 2 at the &keyboard", "Player 2 by the computer, &easy",
                                             "Player 2 by the computer, &normal", "Player 2 by the computer, &hard"}));
  EXPECT_EQ(checked(), std::vector<unsigned>{resources::kPlayer2HardCommand});
  // With no key held the computer drives player 2's robot off its spot; player 1's stays.
  const float x1 = dialog.world.robot1.body.GetX();
  const float x2 = dialog.world.robot2.body.GetX();
  for (int t = 0; t < 20; ++t) dialog.OnTimer(0);
  // Exact equality is meant: a robot without commands must not move at all.
  EXPECT_EQ(dialog.world.robot1.body.GetX(), x1);
  // Player 2 heads for smaller X, by more than half a unit in 20 ticks.
  EXPECT_LT(dialog.world.robot2.body.GetX(), x2 - 0.5f);
  // Back at the keyboard, with no key held, player 2's robot gets no command: it never turns.
  dialog.OnSysCommand(resources::kPlayer2KeyboardCommand, 0);
  EXPECT_EQ(checked(), std::vector<unsigned>{resources::kPlayer2KeyboardCommand});
  for (int t = 0; t < 40; ++t) {
    dialog.OnTimer(0);
    // An assertion stops at the first bad tick and names it. The flags are checked and not X,
    // which the 20 ticks under the computer have already changed.
    ASSERT_FALSE(dialog.world.robot2.turningLeft || dialog.world.robot2.turningRight) << "tick " << t;
  }
  dialog.OnSysCommand(resources::kPlayer2EasyCommand, 0);
  EXPECT_EQ(checked(), std::vector<unsigned>{resources::kPlayer2EasyCommand});
}

using GameAppTest = AppTest;

TEST_F(GameAppTest, CancelReleasesTheKeyboardBeforeTheSoundAndQuitOnlyFreesTheSound) {
  struct Case {
    const char* how;
    // The Quit click lands in the middle of its button: 288 + 152 + 25 = 465 across and 14 + 42 +
    // 10 = 66 down.
    std::vector<SDL_Event> events;
    int result;
    // Esc stops the reading and releases keyboard and input before the sound is freed. Quit frees
    // the sound first, the releases follow, and no separate stop of the keyboard is logged.
    std::vector<std::string> log;
  };
  const SDL_Event escape = ui_test::Key(0, SDLK_ESCAPE);
  // Quit: the panel's client starts at 288, 14; the button at 152, 42 is 51 x 20 pixels.
  const Case cases[] = {
      {"Esc", {escape}, ui::kIdCancel, {"keyboard stopped", "keyboard released", "input released", "sound freed"}},
      // Enter and the keypad's Enter beside player 2's arrows are no way out: only Esc ends this run.
      {"Enter, keypad Enter, then Esc", {ui_test::Key(0, SDLK_RETURN), ui_test::Key(0, SDLK_KP_ENTER), escape},
       ui::kIdCancel, {"keyboard stopped", "keyboard released", "input released", "sound freed"}},
      {"Quit", {ui_test::MouseButton(0, true, SDL_BUTTON_LEFT, 465, 66), ui_test::MouseButton(0, false, SDL_BUTTON_LEFT, 465, 66)}, ui::kModalDestroyed,
       {"sound freed", "keyboard released", "input released"}},
  };
  for (const Case& c : cases) {
    log.clear();
    // InitInstance runs the whole dialog and returns when it is over, so the events must be
    // waiting in the queue beforehand and the log is complete on return.
    for (const SDL_Event& event : c.events) ui_test::Post(event);
    GameApp app(Services());
    // False is the expected return in every case; how the dialog ended is read from LastResult.
    EXPECT_FALSE(app.InitInstance()) << c.how;
    EXPECT_EQ(app.LastResult(), c.result) << c.how;
    EXPECT_EQ(log, c.log) << c.how;
  }
}

}  // namespace
