// The computer against opponents that share none of its code: key patterns held through the
// simulator's script. The restart rush (forward held for 3.5 s after every restart) once beat hard
// by 17 goals to 1; a robot that holds nothing once kept easy from the ball for minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "sim/sim_run.h"

namespace {

constexpr int kTicks = 4000;
constexpr int kRushTicks = 140;
constexpr int kStallTicks = 1200;  // 30 s in play without the computer at the ball
constexpr float kTouchReach = 6.5f;

struct Side {
  const char* name;
  const char* computerSeat;  // the computer's option; the script drives the other player
  const char* forwardKey;    // the script player's forward
  int computer;              // the computer's player, 0 or 1
};
constexpr Side kSides[] = {{"computer as player 2", "--p2", "W", 1}, {"computer as player 1", "--p1", "UP", 0}};
constexpr const char* kLevels[] = {"normal", "hard"};
constexpr const char* kSeeds[] = {"1", "2", "3"};

struct Tick {
  bool ballInPlay = false;
  float ballX = 0.0f;
  float ballY = 0.0f;
  float robotX[2] = {0.0f, 0.0f};  // the robots' centres
  float robotY[2] = {0.0f, 0.0f};
  int score[2] = {0, 0};
};

Tick ReadTick(const std::string& line) {
  static const std::regex ball(R"re("ball":\{"x":([-0-9.e]+),"y":([-0-9.e]+).*?"visible":(true|false))re");
  static const std::regex robot(R"re(\{"x":([-0-9.e]+),"y":([-0-9.e]+),"angle")re");
  static const std::regex score(R"re("score":\[(\d+),(\d+)\])re");
  Tick tick;
  std::smatch m;
  if (std::regex_search(line, m, ball)) {
    tick.ballX = std::stof(m[1]);
    tick.ballY = std::stof(m[2]);
    tick.ballInPlay = m[3] == "true";
  }
  int r = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), robot); it != std::sregex_iterator() && r < 2; ++it, ++r) {
    // A robot's position is its reference point; it turns about the point (2.5, 4) from there.
    tick.robotX[r] = std::stof((*it)[1]) + 2.5f;
    tick.robotY[r] = std::stof((*it)[2]) + 4.0f;
  }
  if (std::regex_search(line, m, score)) {
    tick.score[0] = std::stoi(m[1]);
    tick.score[1] = std::stoi(m[2]);
  }
  return tick;
}

// The run's output: with "--trace" a line a tick, with "--summary" one line at the end.
std::vector<std::string> Run(const Side& side, const char* level, const char* seed, const std::string& script,
                             const char* output) {
  const std::string computer = std::string("computer:") + level;
  const std::string ticks = std::to_string(kTicks);
  const sim_test::SimRun run = sim_test::Simulate(
      {"--seed", seed, "--ticks", ticks.c_str(), "--script", "-", side.computerSeat, computer.c_str(), output}, script);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.lines;
}

std::vector<std::string> Trace(const Side& side, const char* level, const char* seed, const std::string& script) {
  return Run(side, level, seed, script, "--trace");
}

// Each player's goals over the whole run, from its summary.
std::vector<int> SummaryGoals(const Side& side, const char* level, const char* seed, const std::string& script) {
  static const std::regex goals(R"re("goals": \[(\d+), (\d+)\])re");
  const std::vector<std::string> lines = Run(side, level, seed, script, "--summary");
  std::smatch m;
  if (lines.empty() || !std::regex_search(lines.back(), m, goals)) {
    ADD_FAILURE() << "no summary";
    return {0, 0};
  }
  return {std::stoi(m[1]), std::stoi(m[2])};
}

std::vector<Tick> Play(const Side& side, const char* level, const char* seed, const std::string& script) {
  std::vector<Tick> played;
  for (const std::string& line : Trace(side, level, seed, script)) played.push_back(ReadTick(line));
  return played;
}

// Goals of the match's players, summed over every match the run played (it restarts after a win).
std::vector<int> Goals(const std::vector<Tick>& played) {
  std::vector<int> goals = {0, 0};
  Tick before;
  for (const Tick& tick : played) {
    for (int p = 0; p < 2; ++p) goals[static_cast<std::size_t>(p)] += std::max(tick.score[p] - before.score[p], 0);
    before = tick;
  }
  return goals;
}

// The script that holds forward for the rush's length from the kick-off and from every restart the
// run comes to: each run shows the next restart, so the script grows until it rushes at all of them.
std::string RushScript(const Side& side, const char* level, const char* seed) {
  std::vector<int> starts = {0};
  std::string script;
  for (;;) {
    script.clear();
    for (int start : starts) {
      script += std::to_string(start) + "-" + std::to_string(start + kRushTicks - 1) + " " + side.forwardKey + "\n";
    }
    const std::vector<std::string> trace = Trace(side, level, seed, script);
    const auto inPlay = [&](std::size_t t) { return trace[t].find(R"("visible":true)") != std::string::npos; };
    int next = -1;
    for (std::size_t t = 1; t < trace.size() && next < 0; ++t) {
      if (inPlay(t) && !inPlay(t - 1) && static_cast<int>(t) >= starts.back()) next = static_cast<int>(t) + 1;
    }
    if (next < 0 || starts.size() > 100) return script;
    starts.push_back(next);
  }
}

TEST(ScriptedOpponentsTest, TheRestartRushLosesToNormalAndHard) {
  for (const Side& side : kSides) {
    for (const char* level : kLevels) {
      int computer = 0;
      int rusher = 0;
      for (const char* seed : kSeeds) {
        const std::vector<int> goals = SummaryGoals(side, level, seed, RushScript(side, level, seed));
        computer += goals[static_cast<std::size_t>(side.computer)];
        rusher += goals[static_cast<std::size_t>(1 - side.computer)];
      }
      EXPECT_GE(computer, 8) << level << ", " << side.name;
      EXPECT_GE(computer, 4 * rusher) << level << ", " << side.name << ": " << computer << " : " << rusher;
    }
  }
}

TEST(ScriptedOpponentsTest, BesideARobotThatHoldsNothingTheComputerNeverLeavesTheBallAlone) {
  for (const Side& side : kSides) {
    for (const char* level : kLevels) {
      for (const char* seed : kSeeds) {
        const std::vector<Tick> played = Play(side, level, seed, "");
        int away = 0;
        int longest = 0;
        for (const Tick& tick : played) {
          const float reach = std::hypot(tick.robotX[side.computer] - tick.ballX, tick.robotY[side.computer] - tick.ballY);
          away = !tick.ballInPlay || reach < kTouchReach ? 0 : away + 1;
          longest = std::max(longest, away);
        }
        const std::vector<int> goals = Goals(played);
        const std::string what = std::string(level) + ", " + side.name + ", seed " + seed;
        EXPECT_LT(longest, kStallTicks) << what;
        EXPECT_GE(goals[static_cast<std::size_t>(side.computer)], 2) << what;
        EXPECT_EQ(goals[static_cast<std::size_t>(1 - side.computer)], 0) << what;
      }
    }
  }
}

}  // namespace
