// Scenarios through the simulator where a match ends or restarts: countdowns and their banners, a bombed
// robot's loss, the goal's side nets, and the bomber of an old match.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "objects/texture_numbers.h"
#include "rules/match_rules.h"
#include "sim/sim_run.h"

namespace {

// The few fields of a trace line these scenarios look at.
struct TickState {
  int score[2] = {0, 0};
  int bannerImage = 0;
  float bannerGrowth = 0.0f;
  int respawnCounter = 0;
  bool alive[2] = {true, true};
  bool bomberActive = false;
  int splats = 0;
  float ballY = 0.0f;
  bool ballVisible = true;
  bool bombSound = false;
};

TickState Parse(const std::string& line) {
  static const std::regex fields(
      R"re("score":\[(\d+),(\d+)\].*"respawn":(\d+).*"ball":\{"x":[^,]+,"y":([^,]+),.*"visible":(true|false)\}.*)re"
      R"re("alive":(true|false).*"alive":(true|false).*"bomber":\{"active":(true|false).*)re"
      R"re("banner":\{"image":(\d+),"counter":-?\d+,"growth":([^}]+)\},"splats":(\d+).*"sounds":\[([^\]]*)\])re");
  std::smatch m;
  TickState s;
  if (!std::regex_search(line, m, fields)) {
    ADD_FAILURE() << "unreadable trace line: " << line;
    return s;
  }
  s.score[0] = std::stoi(m[1]);
  s.score[1] = std::stoi(m[2]);
  s.respawnCounter = std::stoi(m[3]);
  s.ballY = std::stof(m[4]);
  s.ballVisible = m[5] == "true";
  s.alive[0] = m[6] == "true";
  s.alive[1] = m[7] == "true";
  s.bomberActive = m[8] == "true";
  s.bannerImage = std::stoi(m[9]);
  s.bannerGrowth = std::stof(m[10]);
  s.splats = std::stoi(m[11]);
  s.bombSound = m[12].str().find("\"bomb\"") != std::string::npos;
  return s;
}

std::vector<TickState> Trace(std::vector<const char*> args, const std::string& script = "") {
  args.insert(args.begin(), {"--seed", "1", "--trace", "--script", "-"});
  const sim_test::SimRun run = sim_test::Simulate(args, script);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<TickState> ticks;
  for (const std::string& line : run.lines) ticks.push_back(Parse(line));
  return ticks;
}

// The longest a banner grows in one showing: a step of 0.2 for each step of its picture.
constexpr float kLongestGrowth = 1.0f + 0.2f * rules::kCelebrationSteps;

// With seed 1, three goals to nil and bombers from the start, robot 2 is bombed at tick 397.
const std::vector<const char*> kBombedAt397 = {"--ticks", "900", "--set", "score1=3", "--set", "bomberCooldown=0"};
constexpr int kBombTick = 397;

struct CutShortCase {
  const char* name;
  const char* script;
  int endsAt;  // the tick whose end sees the countdown gone
};

class CountdownCutShortTest : public ::testing::TestWithParam<CutShortCase> {};

TEST_P(CountdownCutShortTest, TakesItsBannerAndCountWithIt) {
  const CutShortCase& c = GetParam();
  const std::vector<TickState> ticks = Trace(kBombedAt397, c.script);
  ASSERT_EQ(ticks.size(), 900u);
  ASSERT_FALSE(ticks[kBombTick].alive[1]) << "the scenario's bomb no longer falls on robot 2";
  EXPECT_NE(ticks[c.endsAt - 1].bannerImage, 0) << "the countdown's banner was up";
  for (std::size_t t = static_cast<std::size_t>(c.endsAt); t < ticks.size(); ++t) {
    ASSERT_EQ(ticks[t].bannerImage, 0) << "tick " << t;
    ASSERT_EQ(ticks[t].respawnCounter, 0) << "tick " << t;
    ASSERT_TRUE(ticks[t].alive[0] && ticks[t].alive[1]) << "tick " << t;
  }
  for (std::size_t t = 0; t < ticks.size(); ++t) ASSERT_LE(ticks[t].bannerGrowth, kLongestGrowth) << "tick " << t;
}

INSTANTIATE_TEST_SUITE_P(Cases, CountdownCutShortTest,
                         ::testing::Values(CutShortCase{"ByRestart", "420 RESTART\n", 420},
                                           // The pause's wake-up, 121 paused ticks after the pause.
                                           CutShortCase{"ByALongPause", "405 PAUSE\n535 PAUSE\n", 525}),
                         [](const ::testing::TestParamInfo<CutShortCase>& p) { return std::string(p.param.name); });

TEST(MatchEndScenariosTest, RestartDuringTheWinTakesTheWinnersBannerWithIt) {
  // The ball rolls into the right goal for player 1's tenth goal at tick 365; Restart comes 20 ticks on.
  const std::vector<TickState> ticks = Trace(
      {"--ticks", "700", "--set", "score1=9", "--set", "ball.x=42.5", "--set", "ball.y=-8.2", "--set", "ball.vx=0.00513"},
      "385 RESTART\n");
  ASSERT_EQ(ticks[380].score[0], rules::kWinningScore);
  ASSERT_NE(ticks[380].bannerImage, 0);
  for (std::size_t t = 385; t < ticks.size(); ++t) {
    // The goal's own celebration runs on after a Restart; the winner's picture goes.
    ASSERT_NE(ticks[t].bannerImage, kTexturePlayer1) << "tick " << t;
    ASSERT_LE(ticks[t].bannerGrowth, kLongestGrowth) << "tick " << t;
  }
}

TEST(MatchEndScenariosTest, ABombedPlayerLosesThoughAGoalsKickOffComesBetween) {
  // Player 1 scores at 365; robot 2 is bombed during the celebration; its kick-off follows at 444.
  std::vector<const char*> args = kBombedAt397;
  for (const char* a : {"--set", "ball.x=42.5", "--set", "ball.y=-8.2", "--set", "ball.vx=0.00513"}) args.push_back(a);
  const std::vector<TickState> ticks = Trace(args);
  ASSERT_EQ(ticks[400].score[0], 4);
  ASSERT_FALSE(ticks[kBombTick].alive[1]);
  EXPECT_FALSE(ticks[450].alive[1]) << "the kick-off revived the bombed robot";
  const int restart = kBombTick + rules::kRespawnTicks;
  EXPECT_EQ(ticks[restart - 1].score[0], 4);
  EXPECT_EQ(ticks[restart].score[0], 0) << "the countdown ran to its end and restarted the match";
  EXPECT_TRUE(ticks[restart].alive[1]);
}

TEST(MatchEndScenariosTest, ARestartTakesTheOldMatchsBomberAndItsBomb) {
  // The countdown restarts the match at 517, as a bomb released at 516 is falling.
  const std::vector<TickState> ticks = Trace({"--set", "score1=3", "--set", "bomberCooldown=0"});
  ASSERT_EQ(ticks[516].score[0], 3);
  ASSERT_EQ(ticks[517].score[0], 0);
  for (std::size_t t = 517; t < 540; ++t) {
    EXPECT_FALSE(ticks[t].bomberActive) << "tick " << t;
    EXPECT_EQ(ticks[t].splats, 0) << "tick " << t;
    EXPECT_FALSE(ticks[t].bombSound) << "tick " << t;
  }
}

// Shots into the left goal's mouth at a slant: whatever the slant, the ball reaches the field's end
// between the posts (y -13.2 and -3.2), bouncing off the side nets on the way.
TEST(MatchEndScenariosTest, EveryGoalIsScoredBetweenThePosts) {
  for (const char* vy : {"0.9", "-0.9", "0.5", "1.2", "-1.2"}) {
    const std::string setVy = std::string("ball.vy=") + vy;
    const std::vector<TickState> ticks =
        Trace({"--ticks", "60", "--set", "ball.x=-38.9", "--set", "ball.y=-8", "--set", "ball.vx=-0.3", "--set",
               setVy.c_str(), "--set", "robot1.x=0", "--set", "robot1.y=0"});
    bool scored = false;
    for (std::size_t t = 1; t < ticks.size() && !scored; ++t) {
      if (ticks[t].score[1] == 0) {
        EXPECT_GE(ticks[t].ballY, -13.2f + 1.0f - 1e-4f) << "vy " << vy << ", tick " << t;
        EXPECT_LE(ticks[t].ballY, -3.2f - 1.0f + 1e-4f) << "vy " << vy << ", tick " << t;
      } else {
        scored = true;
      }
    }
    EXPECT_TRUE(scored) << "vy " << vy;
  }
}

}  // namespace
