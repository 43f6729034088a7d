// A player on standard input: the same keys give the same match as a script, the input's end ends the
// run, and a line that names no key of that player stops it by its number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim_run.h"

namespace {

using sim_test::SimRun;
using sim_test::Simulate;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The same keys a tick at a time, as a bot sends them and as a script holds them.
struct Keys {
  int player;
  std::vector<std::string> lines;
  std::string script;
};

TEST(StdinPlayerTest, KeysFromStandardInputPlayAsTheSameKeysInAScript) {
  const Keys cases[] = {
      {1, {"W", "W LCTRL", "", "a d", "S", "w"}, "0-1 W\n1 LCTRL\n3 A D\n4 S\n5 W\n"},
      {2, {"UP", "", "LEFT RCTRL", "  down   right ", "up\tleft"}, "0 UP\n2 LEFT RCTRL\n3 DOWN RIGHT\n4 UP LEFT\n"},
  };
  for (const Keys& c : cases) {
    SCOPED_TRACE(c.script);
    std::string input;
    for (const std::string& line : c.lines) input += line + "\n";
    const std::string ticks = std::to_string(c.lines.size());
    const std::string seat = c.player == 1 ? "--p1" : "--p2";
    // The other player is the computer, so both sides of the record are in use.
    const std::string other = c.player == 1 ? "--p2" : "--p1";
    const SimRun bot = Simulate({"--seed", "4", seat.c_str(), "stdin", other.c_str(), "computer:hard", "--trace"}, input);
    const SimRun script = Simulate(
        {"--seed", "4", "--ticks", ticks.c_str(), "--script", "-", other.c_str(), "computer:hard", "--trace"}, c.script);
    ASSERT_EQ(bot.status, 0) << bot.err;
    ASSERT_EQ(script.status, 0) << script.err;
    EXPECT_EQ(bot.lines.size(), c.lines.size());
    EXPECT_EQ(bot.out, script.out);
  }
}

TEST(StdinPlayerTest, TheRunEndsWithTheInputOrAtTicksWhicheverComesFirst) {
  const std::string fiveLines = "W\nW\nW\nW\nW";  // the last line without its newline still counts
  EXPECT_EQ(Simulate({"--seed", "1", "--p1", "stdin", "--trace"}, fiveLines).lines.size(), 5u);
  EXPECT_EQ(Simulate({"--seed", "1", "--p1", "stdin", "--ticks", "3", "--trace"}, fiveLines).lines.size(), 3u);
  const SimRun summary = Simulate({"--seed", "1", "--p1", "stdin", "--summary"}, fiveLines);
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_TRUE(Has(summary.out, "{\"ticks\": 5,")) << summary.out;
  EXPECT_EQ(Simulate({"--seed", "1", "--p2", "stdin", "--summary"}, "").out.rfind("{\"ticks\": 0,", 0), 0u);
}

TEST(StdinPlayerTest, AWordThatIsNoKeyOfThePlayerOrAClashOfOptionsIsRefusedWithStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    std::string input;
    std::string message;
  };
  const Case cases[] = {
      {{"--p1", "stdin"}, "W\nW JUMP\n", "standard input line 2: 'JUMP' is not a key of player 1 (W A S D LCTRL)"},
      {{"--p1", "stdin"}, "W\n\nUP\n", "standard input line 3: 'UP' is not a key of player 1"},
      {{"--p2", "stdin"}, "W\n", "standard input line 1: 'W' is not a key of player 2 (UP DOWN LEFT RIGHT RCTRL)"},
      {{"--p2", "stdin"}, "PAUSE\n", "line 1: 'PAUSE' is not a key of player 2"},
      {{"--p1", "stdin", "--p2", "stdin"}, "", "only one player can read standard input"},
      {{"--p1", "stdin", "--p1", "computer:easy"}, "", "--p1 is given twice"},
      {{"--p2", "stdin", "--script", "-"}, "", "--script - and --p2 stdin both read standard input"},
      {{"--p2", "stdout"}, "", "malformed --p2 'stdout'"},
      {{"--p1", "stdin", "--replay", "x.gbr"}, "", "--replay takes"},
  };
  for (const Case& c : cases) {
    const SimRun run = Simulate(c.args, c.input);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace
