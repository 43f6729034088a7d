// Key bindings: where a key is bound, and which sets of keys can be played with.
#include <gtest/gtest.h>

#include "input/key_bindings.h"

namespace {

using input::Command;
using input::KeyBindings;

TEST(KeyBindingsTest, FindNamesThePlayerAndCommandOfAKey) {
  const KeyBindings keys = KeyBindings::Defaults();
  EXPECT_EQ(keys.Find(kKeyD).player, 0);
  EXPECT_EQ(keys.Find(kKeyD).command, Command::Right);
  EXPECT_EQ(keys.Find(kKeyRightControl).player, 1);
  EXPECT_EQ(keys.Find(kKeyRightControl).command, Command::Kick);
  // 0x30 is bound to nobody. Find still returns a use, one that is not Bound, and its description
  // is empty.
  EXPECT_FALSE(keys.Find(0x30).Bound());
  // Players are indexed from 0 but counted from 1 in texts, so index 1 reads "player 2".
  EXPECT_EQ(input::DescribeUse(keys.Find(kKeyLeft)), "player 2's turn left");
  EXPECT_EQ(input::DescribeUse(keys.Find(0x30)), "");
}

TEST(KeyBindingsTest, CheckRefusesAMissingKeyAKeyTwiceAndTheWindowsOwnKeys) {
  struct Case {
    const char* what;
    int player;
    Command command;
    int code;
    const char* problem;  // empty: the keys are fine
  };
  // Each row changes one key of the defaults; the first sets W where it already is, so nothing
  // changes. Code 0 means no key. A clash names player 1's use first, even though player 2's key
  // was the one changed. Enter and Keypad Enter have different codes, 0x1C and 0x9C, so each needs
  // its own row.
  const Case cases[] = {
      {"the defaults", 0, Command::Forward, kKeyW, ""},
      {"a key of nobody's", 1, Command::Kick, 0x39, ""},
      {"no key", 0, Command::Left, 0, "player 1's turn left has no key"},
      {"a key twice", 1, Command::Kick, kKeyW, "W is both player 1's forward and player 2's kick"},
      {"Esc", 0, Command::Kick, 0x01, "Esc cannot be player 1's kick: the window keeps it for itself"},
      {"Enter", 1, Command::Forward, 0x1C, "Enter cannot be player 2's forward: the window keeps it for itself"},
      {"Tab", 1, Command::Right, kKeyTab, "Tab cannot be player 2's turn right: the window keeps it for itself"},
      {"F1", 0, Command::Backward, 0x3B, "F1 cannot be player 1's backward: the window keeps it for itself"},
      {"keypad Enter", 0, Command::Forward, 0x9C, "Keypad Enter cannot be player 1's forward: the window keeps it for itself"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so one row's bad key does not carry over to the next.
    KeyBindings keys = KeyBindings::Defaults();
    keys.SetKey(c.player, c.command, c.code);
    std::string problem;
    // The result and the text must agree: true goes with an empty problem, false with exactly the
    // text in the row.
    EXPECT_EQ(keys.Check(problem), std::string(c.problem).empty()) << c.what;
    EXPECT_EQ(problem, c.problem) << c.what;
  }
}

}  // namespace
