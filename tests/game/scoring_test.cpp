// Goals and their celebration, the win at 10 and its restart, the Restart button, the score labels.
#include <gtest/gtest.h>

#include <string>

#include "game/panel_commands.h"
#include "objects/texture_numbers.h"
#include "support/match_fixture.h"
#include "rules/match_rules.h"

namespace {

// Plays goals through whole ticks and reads the outcome from the world: score, scorer, banner,
// ball and celebration counters. A goal hides the ball and starts a count whose first step is the
// goal's own; the banner goes at step 60 and the kick-off comes at step 80. The tenth goal runs
// for as long but ends in a full restart. The recording labels keep the last text and the number
// of writes, so both content and frequency can be checked.
class RecordingLabel : public ScoreLabel {
 public:
  void SetText(const char* text) override {
    last = text;
    ++writes;
  }
  std::string last;
  int writes = 0;
};

class ScoringTest : public MatchFixture {
 protected:
  void SetUp() override {
    ClearTheField();
    ShowScoresOn(ScoreLabels{&label1, &label2});
  }
  // A ball about to leave the field on the right: a goal for player 1 on the next step.
  void ShootRight() { PlaceBall(42.5f, -8.2f, 1.0f, 0.0f); }
  // Looks at x alone and compares exactly, so it holds only while a kick-off puts the robots on
  // these very values.
  bool RobotsAtKickOff() const {
    return world.robot1.body.GetX() == -11.3f && world.robot2.body.GetX() == 6.5f;
  }

  RecordingLabel label1;
  RecordingLabel label2;
};

TEST_F(ScoringTest, AGoalIsCelebratedFor59StepsAndKickOffComes79StepsLater) {
  ShootRight();
  Tick();
  EXPECT_EQ(world.score[0], 1);
  EXPECT_EQ(world.goalScorer, 0);
  EXPECT_FALSE(world.ball.IsVisible());
  EXPECT_EQ(*world.ball.GetCentrePoint(), (Vec3{0.0f, -7.5f, 0.0f}));
  EXPECT_EQ(world.banner.image, kTextureGoal);
  EXPECT_EQ(label1.last, "1");
  for (int step = 2; step <= 79; ++step) {
    // The held key moves a robot off its place, so that the kick-off at step 80 has something to
    // reset.
    Tick({Key::W});
    ASSERT_EQ(world.banner.image, step < 60 ? kTextureGoal : 0) << "step " << step;
    ASSERT_FALSE(world.ball.IsVisible()) << "step " << step;
  }
  EXPECT_FALSE(RobotsAtKickOff()) << "the robots played on during the celebration";
  Tick();
  EXPECT_TRUE(world.ball.IsVisible());
  EXPECT_TRUE(RobotsAtKickOff());
  EXPECT_EQ(world.goalScorer, kNobodyScored);
  EXPECT_EQ(world.counters.goalCounter, 0);
  EXPECT_EQ(world.score[0], 1) << "the score stays";
}

TEST_F(ScoringTest, ALeftGoalCountsForPlayer2) {
  PlaceBall(-42.5f, -8.2f, -1.0f, 0.0f);
  Tick();
  EXPECT_EQ(world.score[1], 1);
  EXPECT_EQ(world.goalScorer, 1);
  EXPECT_EQ(label2.last, "1");
}

TEST_F(ScoringTest, TheTenthGoalShowsTheWinnerAndRestartsTheMatch79StepsLater) {
  const std::string winningLabel = std::to_string(rules::kWinningScore);
  world.score[0] = rules::kWinningScore - 1;
  world.score[1] = 4;
  // Differs from the opening value, so the check after the restart shows that the zoom was really
  // reset.
  world.zoom = 1.0f;
  ShootRight();
  Tick();
  EXPECT_EQ(world.banner.image, kTexturePlayer1) << "the winner replaces the goal picture in the same step";
  EXPECT_EQ(label1.last, winningLabel);
  // The goal's own step is the first of the celebration, so this stops one step before the
  // restart.
  Ticks(rules::kCelebrationSteps - 2);
  EXPECT_EQ(world.score[0], rules::kWinningScore);
  EXPECT_EQ(label1.last, winningLabel);
  Tick();
  EXPECT_EQ(world.score[0], 0);
  EXPECT_EQ(world.score[1], 0);
  EXPECT_EQ(world.zoom, rules::kOpeningZoom);
  EXPECT_EQ(world.counters.winCounter, 0);
  EXPECT_EQ(world.counters.goalCounter, 0);
  EXPECT_TRUE(world.ball.IsVisible());
  EXPECT_EQ(label1.last, "0");
}

TEST_F(ScoringTest, RestartDuringACelebrationLetsTheCelebrationRunOn) {
  world.score[1] = 2;
  ShootRight();
  Ticks(10);
  PlaceRobot(world.robot1, 0.0f, -20.0f, 0.0f);
  world.paused = true;
  PressRestart(world);
  EXPECT_FALSE(world.paused);
  EXPECT_EQ(world.score[0], 0);
  EXPECT_EQ(world.score[1], 0);
  EXPECT_TRUE(RobotsAtKickOff());
  EXPECT_FALSE(world.ball.IsVisible()) << "the celebration goes on";
  // Ten steps are counted, the goal's included: 69 more make 79, and the one after them is the
  // 80th.
  EXPECT_EQ(world.counters.goalCounter, 10);
  Ticks(69);
  EXPECT_FALSE(world.ball.IsVisible());
  Tick();
  EXPECT_TRUE(world.ball.IsVisible()) << "its own kick-off follows at 80";
}

TEST_F(ScoringTest, LabelsAreWrittenOnEveryStepAndAMissingOneIsSkipped) {
  ShowScoresOn(ScoreLabels{&label1, nullptr});
  Ticks(3);
  EXPECT_EQ(label1.last, "0");
  // The text is "0" each time, so three writes show that a step writes without asking whether the
  // score changed.
  EXPECT_EQ(label1.writes, 3);
  EXPECT_EQ(label2.writes, 0);
}

}  // namespace
