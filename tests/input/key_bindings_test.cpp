// Key bindings: where a key is bound, and which sets of keys can be played with.
#include <gtest/gtest.h>

#include "input/key_bindings.h"

namespace {

using input::Command;
using input::KeyBindings;
using K = input::KeyPlace;

TEST(KeyBindingsTest, FindNamesThePlayerAndCommandOfAKey) {
  const KeyBindings keys = KeyBindings::Defaults();
  EXPECT_EQ(keys.Find(K::D).player, 0);
  EXPECT_EQ(keys.Find(K::D).command, Command::Right);
  EXPECT_EQ(keys.Find(K::RightCtrl).player, 1);
  EXPECT_EQ(keys.Find(K::RightCtrl).command, Command::Kick);
  EXPECT_FALSE(keys.Find(K::B).Bound());
  EXPECT_EQ(input::DescribeUse(keys.Find(K::Left)), "player 2's turn left");
  EXPECT_EQ(input::DescribeUse(keys.Find(K::B)), "");
}

TEST(KeyBindingsTest, CheckRefusesAMissingKeyAKeyTwiceAndTheWindowsOwnKeys) {
  struct Case {
    const char* what;
    int player;
    Command command;
    K key;
    const char* problem;  // empty: the keys are fine
  };
  const Case cases[] = {
      {"the defaults", 0, Command::Forward, K::W, ""},
      {"a key of nobody's", 1, Command::Kick, K::Space, ""},
      {"no key", 0, Command::Left, K::None, "player 1's turn left has no key"},
      {"a key twice", 1, Command::Kick, K::W, "W is both player 1's forward and player 2's kick"},
      {"Esc", 0, Command::Kick, K::Escape, "Esc cannot be player 1's kick: the window keeps it for itself"},
      {"Enter", 1, Command::Forward, K::Enter, "Enter cannot be player 2's forward: the window keeps it for itself"},
      {"Tab", 1, Command::Right, K::Tab, "Tab cannot be player 2's turn right: the window keeps it for itself"},
      {"F1", 0, Command::Backward, K::F1, "F1 cannot be player 1's backward: the window keeps it for itself"},
      {"keypad Enter", 0, Command::Forward, K::KeypadEnter, "Keypad Enter cannot be player 1's forward: the window keeps it for itself"},
  };
  for (const Case& c : cases) {
    KeyBindings keys = KeyBindings::Defaults();
    keys.SetKey(c.player, c.command, c.key);
    std::string problem;
    EXPECT_EQ(keys.Check(problem), std::string(c.problem).empty()) << c.what;
    EXPECT_EQ(problem, c.problem) << c.what;
  }
}

}  // namespace
