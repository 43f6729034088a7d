// The simulator's script: ranges, keys that add up, panel actions in order, and errors with line numbers.
#include <gtest/gtest.h>

#include <sstream>

#include "match_script.h"

namespace {

// Checks how script text becomes commands for each tick. ParseText wraps a string in a stream and
// hands it to Parse, which returns whether it succeeded and fills the error if not; the tests then
// ask the script for single ticks with At. Good scripts are checked by the commands they give, bad
// ones by their message and by what the script still holds afterwards.
bool ParseText(const std::string& text, sim::MatchScript& script, std::string& error) {
  std::istringstream in(text);
  return script.Parse(in, error);
}

}  // namespace

TEST(MatchScriptTest, RangesKeysAndActionsAddUpPerTick) {
  sim::MatchScript script;
  std::string error;
  ASSERT_TRUE(ParseText("# warm-up\n"
                        "0-9 W LCTRL   # player 1 charges\n"
                        "\n"
                        "5 up pause\n"
                        "5-6 RIGHT SOUND RESTART\n"
                        "12 NOKEYS\n",
                        script, error))
      << error;

  const TickCommands t0 = script.At(0);
  EXPECT_EQ(t0.players[0], (PlayerCommands{.forward = true, .kick = true}));
  EXPECT_EQ(t0.players[1], PlayerCommands{});
  EXPECT_TRUE(t0.panel.Empty());

  // Three lines cover tick 5: the first range still holds W and LCTRL for player 0, while the
  // other two add forward and right for player 1. The lower-case names work like the upper-case
  // ones.
  const TickCommands t5 = script.At(5);
  EXPECT_EQ(t5.players[0], (PlayerCommands{.forward = true, .kick = true}));
  EXPECT_EQ(t5.players[1], (PlayerCommands{.forward = true, .right = true}));
  // Pause comes from the earlier line, then Sound and Restart as written on the next.
  PanelActions inOrder;
  for (PanelAction a : {PanelAction::Pause, PanelAction::Sound, PanelAction::Restart}) inOrder.Add(a);
  EXPECT_EQ(t5.panel, inOrder);

  // Tick 10 is the first after 0-9, so nothing is held any more.
  const TickCommands t10 = script.At(10);
  EXPECT_EQ(t10.players[0], PlayerCommands{});
  EXPECT_FALSE(t10.keyboardFailed);
  EXPECT_TRUE(script.At(12).keyboardFailed);
}

// The names are the default keys, read as the keyboard's bindings would read them.
TEST(MatchScriptTest, EveryKeyNameHoldsItsPlayersCommand) {
  struct Name {
    const char* name;
    int player;
    // A pointer to member lets each row name the one field its key must set.
    bool PlayerCommands::*command;
  };
  const Name names[] = {{"W", 0, &PlayerCommands::forward},  {"S", 0, &PlayerCommands::backward},
                        {"A", 0, &PlayerCommands::left},     {"D", 0, &PlayerCommands::right},
                        {"LCTRL", 0, &PlayerCommands::kick}, {"UP", 1, &PlayerCommands::forward},
                        {"DOWN", 1, &PlayerCommands::backward}, {"LEFT", 1, &PlayerCommands::left},
                        {"RIGHT", 1, &PlayerCommands::right}, {"RCTRL", 1, &PlayerCommands::kick}};
  for (const Name& n : names) {
    sim::MatchScript script;
    std::string error;
    ASSERT_TRUE(ParseText(std::string("3 ") + n.name, script, error)) << error;
    // Comparing the whole command also catches a key that sets a second field or reaches the other
    // player.
    TickCommands expected;
    expected.players[n.player].*n.command = true;
    EXPECT_EQ(script.At(3), expected) << n.name;
  }
}

TEST(MatchScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"0 W\nx W\n", "script line 2: expected a tick"},
      {"0 W\n\n4-2 W\n", "script line 3: bad tick range '4-2'"},
      {"-3 W\n", "script line 1: bad tick range '-3'"},
      {"3- W\n", "script line 1: expected a tick"},
      {"1 JUMP\n", "script line 1: unknown item 'JUMP'"},
      {"1\n", "script line 1: no keys or actions"},
      {"1-99999999999 W\n", "script line 1: expected a tick"},
  };
  for (const Case& c : cases) {
    sim::MatchScript script;
    std::string error;
    EXPECT_FALSE(ParseText(c.text, script, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(MatchScriptTest, AFailedParseKeepsNothing) {
  sim::MatchScript script;
  std::string error;
  ASSERT_TRUE(ParseText("0-5 W\n", script, error));
  // The first line is valid by itself and would make player 0 turn right at tick 2. The failure on
  // the second line must discard it and leave the earlier script in force, so W still holds there.
  EXPECT_FALSE(ParseText("0-5 D\nbad\n", script, error));
  EXPECT_TRUE(script.At(2).players[0].forward);
  EXPECT_FALSE(script.At(2).players[0].right);
}
