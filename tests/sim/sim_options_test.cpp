// The simulator's command line and --set: good input read right, bad input refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_options.h"

namespace {

// Feeds argument lists to the command-line parser and single NAME=VALUE texts to
// replay::ParseSetting, then checks the values read or the error text. Parse puts the program's
// name in front, as a real argv has it, and returns the result, the options and the error together
// in a Parsed. Each call starts from fresh options, so nothing carries over between cases.
// Refusals are checked by a part of the message that quotes the offending input, which keeps the
// rest of the wording free to change, except where a range message is compared whole.
struct Parsed {
  bool ok = false;
  sim::SimOptions options;
  std::string error;
};

// Takes the list by value because it inserts the program's name. The pointers are not copied any
// deeper, so the strings behind them must live through the call.
Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "gridbrawl-sim");
  Parsed parsed;
  parsed.ok = sim::ParseCommandLine(static_cast<int>(args.size()), args.data(), parsed.options, parsed.error);
  return parsed;
}

}  // namespace

TEST(SimOptionsTest, DefaultsWithoutArguments) {
  Parsed parsed = Parse({});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.options.ticks, 1000);
  // An unset seed stays distinct from any number given, 0 included.
  EXPECT_FALSE(parsed.options.seed.has_value());
  EXPECT_FALSE(parsed.options.trace);
  EXPECT_TRUE(parsed.options.settings.empty());
}

TEST(SimOptionsTest, ReadsEveryOption) {
  // Mixes the two spellings, --seed 42 as one word with an equals sign and --ticks 300 as two,
  // since both must be read alike.
  Parsed parsed = Parse({"--ticks", "300", "--seed=42", "--script", "-", "--set", "ball.vx=-0.25",
                         "--set", "score2=3", "--sound-fail", "back", "--sound-fail=init", "--trace",
                         "--render", "120,5,5", "--out", "shots"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const sim::SimOptions& o = parsed.options;
  EXPECT_EQ(o.ticks, 300);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.scriptPath, "-");
  // Settings keep the order of the command line: ball.vx first, score2 second.
  ASSERT_EQ(o.settings.size(), 2u);
  EXPECT_EQ(o.settings[0].target, replay::SettingTarget::BallVx);
  // -0.25 has an exact float value, so plain equality is right here; a value such as 0.1 would
  // need its float literal.
  EXPECT_EQ(o.settings[0].value, -0.25f);
  EXPECT_EQ(o.settings[1].target, replay::SettingTarget::Score2);
  // Scores and the cooldown are read into intValue, positions, speeds and zoom into value.
  EXPECT_EQ(o.settings[1].intValue, 3);
  // The failures are a set, so the order in which back and init were given does not matter.
  EXPECT_EQ(o.soundFailures, (std::set<sim::SoundFailure>{sim::SoundFailure::Init, sim::SoundFailure::Back}));
  EXPECT_TRUE(o.trace);
  // The list 120,5,5 comes out sorted and without the duplicate.
  EXPECT_EQ(o.renderTicks, (std::vector<int>{5, 120}));
  EXPECT_EQ(o.outDir, "shots");
}

TEST(SimOptionsTest, EverySetNameIsAccepted) {
  const char* names[] = {"ball.x", "ball.y", "ball.vx", "ball.vy", "robot1.x", "robot1.y", "robot1.angle",
                         "robot1.vx", "robot1.vy", "robot2.x", "robot2.y", "robot2.angle", "robot2.vx",
                         "robot2.vy", "zoom"};
  for (const char* name : names) {
    replay::MatchSetting setting;
    std::string error;
    // The exponent form shows that the float names take scientific notation: 1.5e0 is 1.5, again
    // exact as a float.
    EXPECT_TRUE(replay::ParseSetting(std::string(name) + "=1.5e0", setting, error)) << name << ": " << error;
    EXPECT_EQ(setting.value, 1.5f) << name;
  }
  for (const char* name : {"score1", "score2", "bomberCooldown"}) {
    replay::MatchSetting setting;
    std::string error;
    EXPECT_TRUE(replay::ParseSetting(std::string(name) + "=4", setting, error)) << name << ": " << error;
    EXPECT_EQ(setting.intValue, 4) << name;
  }
}

// Scores stay where a goal cannot overflow them and the cooldown where its countdown cannot;
// positions and speeds stay free, far past the walls too.
TEST(SimOptionsTest, IntegerSettingsStayWithinTheirCountersAndFloatsStayFree) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // Both sides of each limit are tried: 9 is the highest score and 10 is refused, 0 the lowest and
  // -1 refused. 2147483648 is one past the largest 32-bit int, so it must be refused and not wrap
  // round to a negative number. 3.4e38 is just below the largest float.
  const Case cases[] = {
      {"score1=0", true},
      {"score2=9", true},
      {"score1=10", false},
      {"score2=-1", false},
      {"score1=2147483647", false},
      {"score1=-2147483648", false},
      {"score1=2147483648", false},
      {"bomberCooldown=0", true},
      {"bomberCooldown=2147483647", true},
      {"bomberCooldown=-1", false},
      {"bomberCooldown=-2147483648", false},
      {"ball.vx=50", true},
      {"ball.x=-1e30", true},
      {"robot2.y=3.4e38", true},
  };
  for (const Case& c : cases) {
    replay::MatchSetting setting;
    std::string error;
    EXPECT_EQ(replay::ParseSetting(c.text, setting, error), c.accepted) << c.text << ": " << error;
  }
  replay::MatchSetting setting;
  std::string error;
  // The error is read only after a refusal is asserted, and the same string serves both calls, so
  // the second message must replace the first.
  ASSERT_FALSE(replay::ParseSetting("score1=2147483647", setting, error));
  EXPECT_EQ(error, "--set score1=2147483647 is out of range: a score is 0 to 9, as 10 wins the match");
  ASSERT_FALSE(replay::ParseSetting("bomberCooldown=-5", setting, error));
  EXPECT_EQ(error, "--set bomberCooldown=-5 is out of range: the cooldown is a count of ticks from 0 up");
}

TEST(SimOptionsTest, BadInputIsRefusedWithAMessageNamingIt) {
  struct Case {
    std::vector<const char*> args;
    std::string mentions;
  };
  // Each case pairs a command line with the text its error must contain. An empty value is quoted
  // as '' so that it stays visible. Ticks count from 0, so --ticks 10 runs 0 to 9 and a picture of
  // tick 10 is refused.
  const Case cases[] = {
      {{"--frobnicate"}, "'--frobnicate'"},
      {{"--ticks"}, "--ticks needs a value"},
      {{"--ticks", "12x"}, "'12x'"},
      {{"--ticks", "-1"}, "'-1'"},
      {{"--seed", "1.5"}, "'1.5'"},
      {{"--set", "ball.z=1"}, "'ball.z'"},
      {{"--set", "ball.x"}, "NAME=VALUE"},
      {{"--set", "ball.x=fast"}, "'fast'"},
      {{"--set", "ball.x=nan"}, "'nan'"},
      {{"--set", "score1=2.5"}, "'2.5'"},
      {{"--set", "ball.x="}, "''"},
      {{"--sound-fail", "all"}, "'all'"},
      {{"--render", "1,,2", "--out", "d"}, "''"},
      {{"--render", "4"}, "--render needs --out"},
      {{"--out", "d"}, "--out needs --render"},
      {{"--ticks", "10", "--render", "10", "--out", "d"}, "tick 10 is not run"},
      {{"--trace=yes"}, "'--trace'"},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.args);
    EXPECT_FALSE(parsed.ok) << c.args[0];
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    // The message is printed as one line on the terminal, so it must not hold a line break of its
    // own.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
  }
}

TEST(SimOptionsTest, HelpNamesEveryOption) {
  Parsed parsed = Parse({"--help"});
  // Asking for help is a successful parse with the help flag set, not an error.
  ASSERT_TRUE(parsed.ok);
  EXPECT_TRUE(parsed.options.help);
  const std::string usage = sim::UsageText();
  for (const char* option : {"--ticks", "--seed", "--script", "--set", "--sound-fail", "--trace", "--render",
                             "--out", "--help", "bomberCooldown"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(SimOptionsTest, TheComputerDrivesEitherPlayerAndTheSummaryIsAsked) {
  Parsed parsed = Parse({"--p1", "computer:hard", "--p2=computer:easy", "--summary"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.options.computers[0], computer::Level::Hard);
  EXPECT_EQ(parsed.options.computers[1], computer::Level::Easy);
  EXPECT_TRUE(parsed.options.summary);
  Parsed plain = Parse({"--p2", "computer:normal"});
  ASSERT_TRUE(plain.ok) << plain.error;
  // Giving only --p2 leaves the first player without a computer: the two are independent, and an
  // empty optional means none.
  EXPECT_FALSE(plain.options.computers[0].has_value());
  EXPECT_FALSE(plain.options.summary);
  struct Case {
    std::vector<const char*> args;
    std::string mentions;
  };
  // A bare level without the computer: prefix, an unknown level, a missing value, a value on a
  // flag that takes none, and a computer next to a replay, which already holds the keys.
  const Case cases[] = {
      {{"--p1", "hard"}, "'hard'"},
      {{"--p2", "computer:expert"}, "computer:easy, computer:normal, computer:hard or stdin"},
      {{"--p1"}, "--p1 needs a value"},
      {{"--summary=yes"}, "'--summary'"},
      {{"--replay", "r.gbr", "--p2", "computer:easy"}, "--p2"},
  };
  for (const Case& c : cases) {
    Parsed bad = Parse(c.args);
    EXPECT_FALSE(bad.ok) << c.args[0];
    EXPECT_NE(bad.error.find(c.mentions), std::string::npos) << bad.error;
  }
  for (const char* option : {"--p1", "--p2", "--summary", "computer:LEVEL"}) {
    EXPECT_NE(sim::UsageText().find(option), std::string::npos) << option;
  }
}
