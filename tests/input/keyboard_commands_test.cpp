// The keyboard as a command source: the bindings read a snapshot, and a failed read asks again.
#include <gtest/gtest.h>

#include "input/keyboard_commands.h"

namespace {

using K = input::KeyPlace;

class ScriptedKeyboard : public input::KeyboardDevice {
 public:
  bool FollowWindow(gfx::WindowHandle) override { return true; }
  bool StartReading() override {
    ++starts;
    return true;
  }
  void StopReading() override {}
  bool ReadHeldKeys(input::KeyState& out) override {
    if (fails) return false;
    out = keys;
    return true;
  }
  input::KeyState keys;
  bool fails = false;
  int starts = 0;
};

TEST(KeyboardCommandsTest, HeldKeysBecomeEachPlayersCommandsThroughTheBindings) {
  ScriptedKeyboard keyboard;
  for (K key : {K::W, K::D, K::RightCtrl, K::B}) keyboard.keys.Press(key);
  input::KeyboardCommands source(&keyboard, input::KeyBindings::Defaults());
  TickCommands commands;
  source.Read(commands);
  EXPECT_FALSE(commands.keyboardFailed);
  EXPECT_EQ(commands.players[0], (PlayerCommands{.forward = true, .right = true}));
  EXPECT_EQ(commands.players[1], (PlayerCommands{.kick = true}));

  input::KeyBindings swapped = input::KeyBindings::Defaults();
  std::swap(swapped.players[0], swapped.players[1]);
  source.SetBindings(swapped);
  source.Read(commands);
  EXPECT_EQ(commands.players[1], (PlayerCommands{.forward = true, .right = true}));
}

TEST(KeyboardCommandsTest, AFailedReadIsInTheRecordAndTheKeyboardStartsAgain) {
  ScriptedKeyboard keyboard;
  keyboard.fails = true;
  input::KeyboardCommands source(&keyboard, input::KeyBindings::Defaults());
  TickCommands commands;
  source.Read(commands);
  EXPECT_TRUE(commands.keyboardFailed);
  EXPECT_EQ(keyboard.starts, 1);
  keyboard.fails = false;
  source.Read(commands);
  EXPECT_FALSE(commands.keyboardFailed);

  input::KeyboardCommands none(nullptr, input::KeyBindings::Defaults());
  none.Read(commands);
  EXPECT_TRUE(commands.keyboardFailed);
}

TEST(KeyboardCommandsTest, ASnapshotIsTakenAsItIsAndOnlyAFailedOneStartsTheKeyboardAgain) {
  ScriptedKeyboard keyboard;
  keyboard.keys.Press(K::Tab);
  input::KeyState keys;
  EXPECT_TRUE(input::TakeSnapshot(&keyboard, keys));
  EXPECT_EQ(keys, keyboard.keys);
  EXPECT_EQ(keyboard.starts, 0);

  keyboard.fails = true;
  EXPECT_FALSE(input::TakeSnapshot(&keyboard, keys));
  EXPECT_EQ(keyboard.starts, 1);

  EXPECT_FALSE(input::TakeSnapshot(nullptr, keys));
}

}  // namespace
