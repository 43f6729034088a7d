// Pads as a command source: stick and d-pad with the dead zone, kicks, Start as one Pause press, and a
// pad's commands added to the keyboard's.
#include <gtest/gtest.h>

#include "input/pad_commands.h"

namespace {

using input::PadState;

// Two pads whose state and plugging the tests set directly. Only player 1's is plugged in at
// first, so a test of player 2 has to plug in the other. Reading an unplugged pad returns false
// and leaves the state alone.
class FakePads : public input::PadSource {
 public:
  void Poll() override { ++polls; }
  bool Read(int player, PadState& state) override {
    if (!plugged[player]) return false;
    state = pads[player];
    return true;
  }
  PadState pads[2];
  bool plugged[2] = {true, false};
  int polls = 0;
};

TEST(PadCommandsTest, StickAndDpadDriveWithADeadZoneAndAOrTheRightShoulderKick) {
  struct Case {
    const char* what;
    PadState pad;
    PlayerCommands commands;
  };
  // The dead zone includes its limit: -8000 is still at rest and -8001 drives. Up is negative y.
  // The values -32768 and 32767 are the ends of the 16-bit range.
  const Case cases[] = {
      {"at rest", {}, {}},
      {"stick inside the dead zone", {.stickX = 7999, .stickY = -8000}, {}},
      {"stick up", {.stickY = -8001}, {.forward = true}},
      {"stick down and left", {.stickX = -32768, .stickY = 32767}, {.backward = true, .left = true}},
      {"stick right", {.stickX = 20000}, {.right = true}},
      {"d-pad up and right", {.up = true, .right = true}, {.forward = true, .right = true}},
      {"d-pad down and left", {.down = true, .left = true}, {.backward = true, .left = true}},
      {"A", {.a = true}, {.kick = true}},
      {"right shoulder", {.rightShoulder = true}, {.kick = true}},
      {"Start alone drives nothing", {.start = true}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(input::CommandsOfPad(c.pad), c.commands) << c.what;
}

TEST(PadCommandsTest, APadsCommandsJoinTheKeyboardsForItsPlayerOnly) {
  FakePads pads;
  pads.pads[0] = {.stickY = -32768, .a = true};
  input::PadCommands source(&pads);
  TickCommands commands;
  // Set before the pad is read, so the result shows whether the pad adds to the record or
  // overwrites it.
  commands.players[0].left = true;
  commands.players[1].right = true;
  source.Read(commands);
  // One Poll serves both players' pads.
  EXPECT_EQ(pads.polls, 1);
  EXPECT_EQ(commands.players[0], (PlayerCommands{.forward = true, .left = true, .kick = true}));
  EXPECT_EQ(commands.players[1], (PlayerCommands{.right = true}));
  EXPECT_TRUE(commands.panel.Empty());
}

TEST(PadCommandsTest, StartPausesOnceAPressAndNotWhileTheWindowTakesNoKeys) {
  FakePads pads;
  pads.plugged[1] = true;
  input::PadCommands source(&pads);
  // Player 2's Start: down for two ticks, up, down again while the keyboard fails, up, then down with
  // the pad pulled out and back in.
  struct Tick {
    bool start;
    bool keyboardFailed;
    bool plugged;
    int pauses;
  };
  // A pause needs Start to go from up to down. The press in the fourth tick falls while the
  // keyboard fails: it gives no pause but is remembered, so still holding Start in the fifth gives
  // none late. In the seventh the pad is out, which counts as Start being up, so its return with
  // Start held in the eighth is a new press.
  const Tick ticks[] = {
      {true, false, true, 1},  {true, false, true, 0},  {false, false, true, 0}, {true, true, true, 0},
      {true, false, true, 0},  {false, false, true, 0}, {true, false, false, 0}, {true, false, true, 1},
  };
  int n = 0;
  for (const Tick& t : ticks) {
    pads.pads[1].start = t.start;
    pads.plugged[1] = t.plugged;
    // A new record each tick, so the count is that tick's alone. What Start did before is
    // remembered in the source, which lives through all the ticks.
    TickCommands commands;
    commands.keyboardFailed = t.keyboardFailed;
    source.Read(commands);
    EXPECT_EQ(commands.panel.count, t.pauses) << "tick " << n;
    // An empty list has no first action to look at.
    if (t.pauses > 0) {
      EXPECT_EQ(*commands.panel.begin(), PanelAction::Pause) << "tick " << n;
    }
    ++n;
  }
}

TEST(PadCommandsTest, WithoutPadsTheRecordStaysAsItWas) {
  input::PadCommands none(nullptr);
  TickCommands commands;
  // A command is set beforehand, so a Read that cleared the record would be caught as well as one
  // that added to it.
  commands.players[1].kick = true;
  const TickCommands before = commands;
  none.Read(commands);
  EXPECT_EQ(commands, before);
}

}  // namespace
