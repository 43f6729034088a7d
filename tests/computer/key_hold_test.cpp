// Keys held as a hand holds them: a change comes only once the key has stayed put for three ticks.
#include <gtest/gtest.h>

#include <string>

#include "computer/key_hold.h"

namespace {

// One character a tick: 'F' forward wanted, '.' nothing.
std::string Pressed(const std::string& wanted) {
  computer::KeyHold hold;
  std::string out;
  for (char c : wanted) {
    PlayerCommands keys;
    keys.forward = c == 'F';
    out += hold.Press(keys).forward ? 'F' : '.';
  }
  return out;
}

TEST(KeyHoldTest, APressOrAReleaseLastsAtLeastThreeTicks) {
  struct Case {
    const char* wanted;
    const char* pressed;
  };
  const Case cases[] = {
      {"F.......", "FFF....."},   // a tap of one tick is held for three
      {"FF......", "FFF....."},
      {"FFFFF...", "FFFFF..."},   // longer presses are as wanted
      {"FFF.FFFF", "FFF...FF"},   // a let-go of one tick lasts three
      {"F.F.F.F.", "FFF...FF"},   // drumming on the key is smoothed to what a hand can do
      {"........", "........"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pressed(c.wanted), c.pressed) << c.wanted;
}

TEST(KeyHoldTest, EachKeyKeepsItsOwnTime) {
  computer::KeyHold hold;
  PlayerCommands left;
  left.left = true;
  PlayerCommands right;
  right.right = true;
  EXPECT_TRUE(hold.Press(left).left);
  // Right is pressed at once, though left cannot be let go yet.
  const PlayerCommands both = hold.Press(right);
  EXPECT_TRUE(both.right);
  EXPECT_TRUE(both.left);
  hold.Press(right);
  const PlayerCommands later = hold.Press(right);
  EXPECT_TRUE(later.right);
  EXPECT_FALSE(later.left);
}

}  // namespace
