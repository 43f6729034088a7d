// The pads through SDL's game controller API, with SDL's virtual joysticks plugged in and pulled out.
#include <gtest/gtest.h>

#include <memory>

#include "input/pad_commands.h"
#include "platform/input/sdl_gamepads.h"
#include "platform/input/virtual_pad.h"

namespace {

using input::PadState;

class GamepadsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pads_.Started()) << SDL_GetError(); }

  // Polls as a tick does and says whether the player has a pad, with its state.
  bool ReadAfterPoll(int player, PadState& state) {
    // Plugging in and pulling out take effect at a poll, so a read without one would still give
    // the earlier pads.
    pads_.Poll();
    return pads_.Read(player, state);
  }

  platform::SdlGamepads pads_;
};

TEST_F(GamepadsTest, APadPluggedInDrivesPlayerOneWithItsStickAndButtons) {
  PadState state;
  EXPECT_FALSE(ReadAfterPoll(0, state));
  platform::VirtualPad pad;
  ASSERT_TRUE(pad.Plug()) << SDL_GetError();
  // Each Hold states the whole pad: what is not named goes back to its default, which is why up
  // and start read as released after the second Hold.
  pad.Hold({.stickX = -20000, .stickY = 31000, .up = true, .rightShoulder = true, .start = true});
  ASSERT_TRUE(ReadAfterPoll(0, state));
  EXPECT_EQ(state.stickX, -20000);
  EXPECT_EQ(state.stickY, 31000);
  EXPECT_TRUE(state.up && state.rightShoulder && state.start);
  EXPECT_FALSE(state.down || state.left || state.right || state.a);
  // SDL's stick Y grows downwards, so 31000 means backward while the up button means forward. Both
  // are kept, as opposite directions do not cancel here. The right shoulder kicks, and start gives
  // no player command.
  EXPECT_EQ(input::CommandsOfPad(state), (PlayerCommands{.forward = true, .backward = true, .left = true, .kick = true}));
  pad.Hold({.down = true, .left = true, .right = true, .a = true});
  ASSERT_TRUE(ReadAfterPoll(0, state));
  EXPECT_TRUE(state.down && state.left && state.right && state.a && !state.up && !state.start);
  EXPECT_FALSE(ReadAfterPoll(1, state));
}

TEST_F(GamepadsTest, EachPadKeepsItsPlayerUntilPulledOutAndTheNextTakesTheFreePlayer) {
  // Held by pointer so that it can be destroyed, and thereby pulled out, halfway through the test.
  auto first = std::make_unique<platform::VirtualPad>();
  platform::VirtualPad second;
  ASSERT_TRUE(first->Plug());
  // Polling between the two plugs lets the first pad take player 1 before the second exists, so
  // the order does not hang on how SDL lists them.
  pads_.Poll();
  ASSERT_TRUE(second.Plug());
  first->Hold({.a = true});
  second.Hold({.start = true});
  PadState state;
  ASSERT_TRUE(ReadAfterPoll(0, state));
  EXPECT_TRUE(state.a && !state.start);
  ASSERT_TRUE(ReadAfterPoll(1, state));
  EXPECT_TRUE(state.start && !state.a);

  // Player 1's pad pulled out in the match: player 1 has none, player 2 keeps the second.
  first.reset();
  EXPECT_FALSE(ReadAfterPoll(0, state));
  ASSERT_TRUE(ReadAfterPoll(1, state));
  EXPECT_TRUE(state.start);

  // A pad plugged in now drives player 1.
  platform::VirtualPad third;
  ASSERT_TRUE(third.Plug());
  third.Hold({.right = true});
  ASSERT_TRUE(ReadAfterPoll(0, state));
  EXPECT_TRUE(state.right);
  ASSERT_TRUE(ReadAfterPoll(1, state));
  EXPECT_TRUE(state.start && !state.right);
}

TEST_F(GamepadsTest, APulledOutPadLeavesItsPlayerWithoutCommandsAndPausesNothing) {
  platform::VirtualPad pad;
  ASSERT_TRUE(pad.Plug());
  pad.Hold({.stickY = -32768, .a = true});
  input::PadCommands commands(&pads_);
  TickCommands record;
  // The test does not poll here itself, so this read has to do it to see the pad.
  commands.Read(record);
  EXPECT_EQ(record.players[0], (PlayerCommands{.forward = true, .kick = true}));
  pad.Unplug();
  TickCommands after;
  commands.Read(after);
  // Comparing the whole record covers the panel as well, so a pause caused by the lost pad would
  // fail here.
  EXPECT_EQ(after, TickCommands{});
}

TEST(ScriptedPadsTest, TheScriptPlugsHoldsAndPullsOutAVirtualPadTickByTick) {
  input::PadScript script;
  std::string error;
  ASSERT_TRUE(input::PadScript::Parse("2 PLUG; 3-4 STICK=0,-32768; 4 START; 6 UNPLUG", script, error)) << error;
  platform::ScriptedPads pads(std::make_unique<platform::SdlGamepads>(), std::move(script));
  input::PadCommands source(&pads);
  struct Tick {
    bool plugged;
    PlayerCommands commands;
    int pauses;
  };
  // The row index is the tick, counted from 0. The stick is held on ticks 3 and 4, START on 4
  // alone gives the one pause, tick 5 has the pad plugged in but idle, and tick 6 has it gone.
  const Tick ticks[] = {{false, {}, 0}, {false, {}, 0}, {true, {}, 0}, {true, {.forward = true}, 0},
                        {true, {.forward = true}, 1}, {true, {}, 0}, {false, {}, 0}};
  for (int tick = 0; tick < static_cast<int>(std::size(ticks)); ++tick) {
    TickCommands record;
    // This moves the script on by one tick, so it has to run exactly once a pass and before the
    // direct read below, which looks at the same tick.
    source.Read(record);
    PadState state;
    EXPECT_EQ(pads.Read(0, state), ticks[tick].plugged) << "tick " << tick;
    EXPECT_EQ(record.players[0], ticks[tick].commands) << "tick " << tick;
    EXPECT_EQ(record.panel.count, ticks[tick].pauses) << "tick " << tick;
  }
}

}  // namespace
