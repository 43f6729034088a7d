// The keyboard as a command source: the bindings read a snapshot, and a failed read asks again.
#include <gtest/gtest.h>

#include "input/keyboard_commands.h"

namespace {

// Hands out the keys the test has set, or fails on request, and counts how often it is acquired.
// That count is how the tests see whether a failed read led to another attempt at the device.
class ScriptedKeyboard : public input::KeyboardDevice {
 public:
  bool SetDataFormat() override { return true; }
  bool SetCooperativeLevel(gfx::WindowHandle, unsigned) override { return true; }
  bool Acquire() override {
    ++acquires;
    return true;
  }
  bool Unacquire() override { return true; }
  bool GetDeviceState(KeyState& out) override {
    // out is left untouched on failure, so a caller must go by the result and not by the keys.
    if (fails) return false;
    out = keys;
    return true;
  }
  KeyState keys{};
  bool fails = false;
  int acquires = 0;
};

TEST(KeyboardCommandsTest, HeldKeysBecomeEachPlayersCommandsThroughTheBindings) {
  ScriptedKeyboard keyboard;
  // 0x30 is held as well but bound to nobody, so it must not show up in either player's commands.
  for (int code : {kKeyW, kKeyD, kKeyRightControl, 0x30}) keyboard.keys[code] = kKeyDownBit;
  input::KeyboardCommands source(&keyboard, input::KeyBindings::Defaults());
  TickCommands commands;
  source.Read(commands);
  EXPECT_FALSE(commands.keyboardFailed);
  // Fields not named here are false, so the comparison also proves that no other command was
  // given.
  EXPECT_EQ(commands.players[0], (PlayerCommands{.forward = true, .right = true}));
  EXPECT_EQ(commands.players[1], (PlayerCommands{.kick = true}));

  input::KeyBindings swapped = input::KeyBindings::Defaults();
  std::swap(swapped.players[0], swapped.players[1]);
  // The keys stay held and only the bindings change: the next Read gives W and D to player 2.
  source.SetBindings(swapped);
  source.Read(commands);
  EXPECT_EQ(commands.players[1], (PlayerCommands{.forward = true, .right = true}));
}

TEST(KeyboardCommandsTest, AFailedReadIsInTheRecordAndTheKeyboardIsAcquiredAgain) {
  ScriptedKeyboard keyboard;
  keyboard.fails = true;
  input::KeyboardCommands source(&keyboard, input::KeyBindings::Defaults());
  TickCommands commands;
  source.Read(commands);
  EXPECT_TRUE(commands.keyboardFailed);
  // One failed Read acquires once. The record still says failed, because acquiring does not make
  // up for the snapshot that was missed.
  EXPECT_EQ(keyboard.acquires, 1);
  keyboard.fails = false;
  source.Read(commands);
  // The same record is used again, so a good Read has to clear the flag as well as set the
  // commands.
  EXPECT_FALSE(commands.keyboardFailed);

  input::KeyboardCommands none(nullptr, input::KeyBindings::Defaults());
  none.Read(commands);
  // The flag was false just before, so this Read set it: no keyboard counts as a failed one.
  EXPECT_TRUE(commands.keyboardFailed);
}

TEST(KeyboardCommandsTest, ASnapshotIsTakenAsItIsAndOnlyAFailedOneAcquiresTheKeyboardAgain) {
  ScriptedKeyboard keyboard;
  keyboard.keys[kKeyTab] = kKeyDownBit;
  KeyState keys{};
  EXPECT_TRUE(input::TakeSnapshot(&keyboard, keys));
  EXPECT_EQ(keys, keyboard.keys);
  EXPECT_EQ(keyboard.acquires, 0);

  keyboard.fails = true;
  EXPECT_FALSE(input::TakeSnapshot(&keyboard, keys));
  EXPECT_EQ(keyboard.acquires, 1);

  EXPECT_FALSE(input::TakeSnapshot(nullptr, keys));
}

}  // namespace
