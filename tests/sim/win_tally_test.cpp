// The simulator's count of goals and won matches: ten goals, or the other robot bombed and its
// countdown run out; a bomb that wrecks both, or a pause that ends the countdown, wins nothing.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "sim_app.h"
#include "support/match_fixture.h"
#include "win_tally.h"

namespace {

using WinTallyTest = MatchFixture;

TEST_F(WinTallyTest, ABombedRobotLosesWhenItsCountdownEndsInARestart) {
  struct Case {
    const char* what;
    bool trash1;
    bool trash2;
    bool pause;
    std::array<int, 2> wins;
  };
  const Case cases[] = {
      {"robot 1 bombed", true, false, false, {0, 1}},
      {"robot 2 bombed", false, true, false, {1, 0}},
      {"both bombed", true, true, false, {0, 0}},
      {"a pause wakes the wreck", false, true, true, {0, 0}},
  };
  for (const Case& c : cases) {
    world.RestartMatch();
    world.paused = false;
    sim::WinTally tally;
    ClearTheField();
    world.robot1.SetTrashed(c.trash1);
    world.robot2.SetTrashed(c.trash2);
    for (int t = 0; t < 200; ++t) {
      // A pause partway through the countdown ends it on its 121st tick, with no restart.
      if (c.pause && t == 50) world.paused = true;
      Tick();
      tally.After(world);
    }
    EXPECT_EQ(tally.wins, c.wins) << c.what;
    EXPECT_EQ(world.counters.respawnCounter, 0) << c.what;
  }
}

TEST(WinTallySummaryTest, TenGoalsWinAndTheSummaryIsOneJsonLine) {
  // Player 2's ninth goal is on its way into the left goal.
  const std::vector<const char*> args = {"gridbrawl-sim", "--seed", "1", "--ticks", "200", "--set", "score2=9",
                                         "--set", "ball.x=-38", "--set", "ball.vx=-0.8", "--summary"};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(sim::RunSimulator(static_cast<int>(args.size()), args.data(), in, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "{\"ticks\": 200, \"goals\": [0, 1], \"wins\": [0, 1]}\n");
}

}  // namespace
