// The simulator's script: ranges, keys that add up, panel actions in order, and errors with line numbers.
#include <gtest/gtest.h>

#include <sstream>

#include "match_script.h"

namespace {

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

  sim::TickInput t0 = script.At(0);
  EXPECT_TRUE(IsKeyDown(t0.keys, kKeyW));
  EXPECT_TRUE(IsKeyDown(t0.keys, kKeyLeftControl));
  EXPECT_FALSE(IsKeyDown(t0.keys, kKeyUp));
  EXPECT_TRUE(t0.actions.empty());

  sim::TickInput t5 = script.At(5);
  for (int key : {kKeyW, kKeyLeftControl, kKeyUp, kKeyRight}) EXPECT_TRUE(IsKeyDown(t5.keys, key)) << key;
  EXPECT_EQ(t5.actions, (std::vector<sim::PanelAction>{sim::PanelAction::Pause, sim::PanelAction::Sound,
                                                       sim::PanelAction::Restart}));

  sim::TickInput t10 = script.At(10);
  EXPECT_FALSE(IsKeyDown(t10.keys, kKeyW));
  EXPECT_FALSE(t10.keyboardFails);
  EXPECT_TRUE(script.At(12).keyboardFails);
}

TEST(MatchScriptTest, EveryKeyNameMapsToItsScanCode) {
  const std::pair<const char*, int> keys[] = {{"W", kKeyW}, {"A", kKeyA}, {"S", kKeyS}, {"D", kKeyD},
                                              {"LCTRL", kKeyLeftControl}, {"UP", kKeyUp}, {"DOWN", kKeyDown},
                                              {"LEFT", kKeyLeft}, {"RIGHT", kKeyRight},
                                              {"RCTRL", kKeyRightControl}};
  for (const auto& [name, code] : keys) {
    sim::MatchScript script;
    std::string error;
    ASSERT_TRUE(ParseText(std::string("3 ") + name, script, error)) << error;
    KeyState expected{};
    expected[code] = kKeyDownBit;
    EXPECT_EQ(script.At(3).keys, expected) << name;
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
  EXPECT_FALSE(ParseText("0-5 D\nbad\n", script, error));
  EXPECT_TRUE(IsKeyDown(script.At(2).keys, kKeyW));
  EXPECT_FALSE(IsKeyDown(script.At(2).keys, kKeyD));
}
