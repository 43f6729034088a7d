// The tick driven by command records: controls, opening zoom, pause, a failed keyboard read, respawn, nesting.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/rectangle_node.h"
#include "objects/texture_numbers.h"
#include "support/match_fixture.h"
#include "report/process_messages.h"

namespace {

// Runs whole ticks from made-up key or command records and checks the state they leave in the
// world, the cameras and the refresh count. A tick ends in one of four outcomes: stepped, paused,
// without keys, or dropped because another tick is still running. Only a stepped tick moves the
// match and refreshes the picture, though the opening zoom also runs on while paused. The later
// tests follow the respawn countdown to the restart, and a report that tries to start a tick
// inside a tick.
constexpr float kHalfPi = 1.5707964f;

class GameTickTest : public MatchFixture {
 protected:
  void SetUp() override { ClearTheField(); }

  // Heading-relative velocity: positive along the robot's heading.
  float Along(const Robot& robot) const {
    const Vec3 h = robot.Heading();
    return h.x * robot.velocity.x + h.y * robot.velocity.y;
  }
};

TEST_F(GameTickTest, HeldThrustFollowsTheFrictionRecurrenceTowards098) {
  // An angle of 0 faces up and positive angles turn counter-clockwise, so this robot faces right.
  // It covers about 25.6 units in the 60 ticks, ending near x = -14.4.
  PlaceRobot(world.robot1, -40.0f, -25.0f, -kHalfPi);
  float expected = 0.0f;
  for (int i = 0; i < 60; ++i) {
    const float xBefore = world.robot1.body.GetX();
    Tick({Key::W});
    // Thrust adds 0.02 and friction then keeps 98 percent: 0.0196 after one tick, 0.0388 after
    // two. The speed stops growing where v = 0.98 * (v + 0.02), which is v = 0.98.
    expected = 0.98f * (expected + 0.02f);
    ASSERT_NEAR(Speed(world.robot1), expected, 1e-5f) << "tick " << i;
    ASSERT_NEAR(world.robot1.body.GetX() - xBefore, expected / 0.98f, 1e-5f) << "moves before friction";
  }
  EXPECT_NEAR(world.robot1.velocity.y, 0.0f, 1e-6f) << "thrust lines the velocity up with the heading";
  EXPECT_GT(Along(world.robot1), 0.0f);
}

TEST_F(GameTickTest, ForwardWinsOverBackwardAndLeftOverRight) {
  PlaceRobot(world.robot1, -20.0f, -20.0f, 0.0f, Vec3{0.0f, 0.3f, 0.0f});
  Tick({Key::W, Key::S, Key::A, Key::D});
  EXPECT_TRUE(world.robot1.turningLeft);
  EXPECT_FALSE(world.robot1.turningRight);
  EXPECT_GT(world.robot1.body.GetAngle(), 0.0f) << "a left turn moving forward is counter-clockwise";
  // Only the forward thrust counts: 0.3 + 0.02 = 0.32 before friction. Had the backward key
  // counted too, the speed would be lower.
  EXPECT_NEAR(Speed(world.robot1), 0.32f * 0.98f, 1e-5f);
  EXPECT_EQ(world.robot1.bodyQuad->GetTextureIndex(), kTextureLeft);
}

TEST_F(GameTickTest, ARobotAtRestCannotTurnButShowsTheTurn) {
  // The angle turned in a tick grows with the speed, so at speed 0 the key changes only the flag
  // and the texture.
  Tick({Key::D});
  EXPECT_EQ(world.robot1.body.GetAngle(), 0.0f);
  EXPECT_EQ(Speed(world.robot1), 0.0f);
  EXPECT_TRUE(world.robot1.turningRight);
  EXPECT_EQ(world.robot1.bodyQuad->GetTextureIndex(), kTextureRight);
  Tick();
  EXPECT_FALSE(world.robot1.turningRight) << "the flags are cleared on every tick with keys";
  EXPECT_EQ(world.robot1.bodyQuad->GetTextureIndex(), kTextureRobot);
}

TEST_F(GameTickTest, BackwardKeyOnASlowForwardRobotTurnsItIntoASlowBackwardOne) {
  PlaceRobot(world.robot1, -20.0f, -20.0f, 0.0f, Vec3{0.0f, 0.01f, 0.0f});
  Tick({Key::S});
  // The backward key takes 0.02 from 0.01, which passes through zero to -0.01, and friction then
  // leaves -0.0098.
  EXPECT_NEAR(Along(world.robot1), -0.01f * 0.98f, 1e-6f);
}

TEST_F(GameTickTest, TurningLeftWhileReversingTurnsClockwiseAndKeepsReversing) {
  PlaceRobot(world.robot1, -20.0f, -20.0f, 0.0f, Vec3{0.0f, -0.3f, 0.0f});
  Tick({Key::A});
  // The turn is 20 degrees times the speed, so 0.3 gives 6 degrees. It is clockwise here because
  // the robot moves backward.
  EXPECT_NEAR(world.robot1.body.GetAngle(), -20.0f * 0.3f * 0.017453292f, 1e-5f);
  EXPECT_LT(Along(world.robot1), 0.0f);
  Tick({Key::A});
  // The heading has turned by now, so a negative value shows that the velocity turned with it and
  // did not flip to forward.
  EXPECT_LT(Along(world.robot1), 0.0f);
}

TEST_F(GameTickTest, OpeningZoomRunsNinetyTicksAlsoWhilePausedThenStays) {
  for (int i = 0; i < 45; ++i) Tick();
  world.paused = true;
  for (int i = 0; i < 60; ++i) Tick();
  EXPECT_EQ(world.zoom, 0.9999982f);
  // The 45 running ticks and the first 45 paused ones each set the field's extents once. The last
  // 15 set nothing, as the zoom is done. It goes from 10 to about 1 in 90 ticks, 9.9 after the
  // first.
  ASSERT_EQ(cameras.fieldExtents.size(), 90u);
  const RecordingCameras::Extents& last = cameras.fieldExtents.back();
  EXPECT_EQ(last.left, -43.0f * 0.9999982f);
  EXPECT_EQ(last.bottom, -30.0f * 0.9999982f);
  EXPECT_EQ(last.right, 43.0f * 0.9999982f);
  EXPECT_EQ(last.top, 30.0f * 0.9999982f);
  EXPECT_EQ(cameras.fieldExtents.front().right, 43.0f * 9.9f);
}

TEST_F(GameTickTest, PauseStopsTheMatchAndWakesTrashedRobotsEvery121stTick) {
  world.robot1.SetTrashed(true);
  world.robot2.SetTrashed(true);
  world.paused = true;
  const Vec3 ballBefore = *world.ball.GetCentrePoint();
  // The count starts at 120 and loses one per paused tick, so it reaches 0 here with the robots
  // still trashed. The next tick wakes them and sets it back to 120.
  for (int i = 0; i < 120; ++i) ASSERT_EQ(Tick({Key::W}), GameTick::Outcome::Paused);
  EXPECT_EQ(world.counters.pauseCountdown, 0);
  EXPECT_FALSE(world.robot1.alive);
  Tick();
  EXPECT_EQ(world.counters.pauseCountdown, 120);
  EXPECT_TRUE(world.robot1.alive);
  EXPECT_TRUE(world.robot2.alive);
  EXPECT_EQ(world.counters.respawnCounter, 0) << "the pause does not touch the respawn countdown";
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(*world.ball.GetCentrePoint(), ballBefore);

  // The count carries over into the next pause.
  Ticks(5);
  world.paused = false;
  Tick();
  world.paused = true;
  Tick();
  // Five paused ticks bring 120 to 115, the running tick leaves it alone, and the new pause takes
  // one more.
  EXPECT_EQ(world.counters.pauseCountdown, 114);
}

TEST_F(GameTickTest, AFailedKeyboardReadSkipsTheRestOfTheTick) {
  PlaceRobot(world.robot1, -20.0f, -20.0f, 0.0f, Vec3{0.0f, 0.5f, 0.0f});
  TickCommands failed;
  failed.keyboardFailed = true;
  // The record asks for thrust as well, to show that its commands are ignored when the keyboard
  // read failed. Not even friction applies: the velocity stays exactly 0.5.
  failed.players[0].forward = true;
  EXPECT_EQ(Tick(failed), GameTick::Outcome::NoKeys);
  EXPECT_EQ(world.robot1.body.GetY(), -20.0f);
  EXPECT_EQ(world.robot1.velocity.y, 0.5f) << "robots keep their velocity but do not move";
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(cameras.leftCentres.empty());
  EXPECT_EQ(Tick(), GameTick::Outcome::Stepped);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(GameTickTest, PlayerViewsFollowTheirRobotsBeforeTheStep) {
  PlaceRobot(world.robot1, -20.0f, -20.0f, 0.0f, Vec3{0.0f, 0.5f, 0.0f});
  PlaceRobot(world.robot2, 10.0f, 2.0f, 0.0f);
  Tick();
  ASSERT_EQ(cameras.leftCentres.size(), 1u);
  // The view centres (2.5, 3.5) from the robot's position. Robot 1 moves up by 0.5 in this tick,
  // so a view set after the step would give -16 rather than -16.5.
  EXPECT_EQ(cameras.leftCentres[0], std::make_pair(-17.5f, -16.5f));
  EXPECT_EQ(cameras.rightCentres[0], std::make_pair(12.5f, 5.5f));
}

// Which robots start trashed, the picture expected, and the tick on which the match restarts.
struct RespawnCase {
  const char* name;
  bool trashRobot1;
  bool trashRobot2;
  int picture;
  int ticksToRestart;
};

class RespawnTest : public GameTickTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(RespawnTest, BannerNamesTheOtherPlayerThenTheMatchRestarts) {
  const RespawnCase& c = GetParam();
  world.score[0] = 4;
  // Starts with the opening zoom over, so the 10 found at the end must come from the restart.
  world.zoom = 1.0f;
  if (c.trashRobot1) world.robot1.SetTrashed(true);
  if (c.trashRobot2) world.robot2.SetTrashed(true);
  // The countdown gains one per trashed robot in each tick, so two trashed robots bring the
  // restart in half the time.
  const int step = c.trashRobot1 && c.trashRobot2 ? 2 : 1;
  for (int t = 1; t < c.ticksToRestart; ++t) {
    Tick({Key::W, Key::Up});
    const int count = t * step;
    ASSERT_EQ(world.counters.respawnCounter, count);
    // On a lone robot's second tick the banner step sees count 1 (copied before the increment) and
    // hides the picture once; counting by two never meets that count.
    const bool shown = count < 80 && (step == 2 || count != 2);
    ASSERT_EQ(world.banner.image, shown ? c.picture : 0) << "count " << count;
    ASSERT_EQ(world.score[0], 4);
  }
  // This tick brings the count to 120, and the restart happens within it: the counter, the score
  // and the zoom are already reset when it returns.
  Tick();
  EXPECT_EQ(world.counters.respawnCounter, 0);
  EXPECT_TRUE(world.robot1.alive);
  EXPECT_TRUE(world.robot2.alive);
  EXPECT_EQ(world.score[0], 0);
  EXPECT_EQ(world.zoom, 10.0f);
  EXPECT_EQ(world.robot1.body.GetX(), -11.3f);
}

// The count of 120 is met after 120 ticks of one or 60 ticks of two. The picture goes at count 80,
// which is tick 80 for one robot and tick 40 for both.
INSTANTIATE_TEST_SUITE_P(Robots, RespawnTest,
                         ::testing::Values(RespawnCase{"Robot1", true, false, kTexturePlayer2, 120},
                                           RespawnCase{"Robot2", false, true, kTexturePlayer1, 120},
                                           RespawnCase{"Both", true, true, kTexturePlayer1, 60}),
                         [](const ::testing::TestParamInfo<RespawnCase>& param) { return std::string(param.param.name); });

// A report shown inside a tick may run a message loop that fires the timer again.
class TickingSink : public report::MessageSink {
 public:
  void Show(gfx::WindowHandle, const report::Message& message) override {
    shown.push_back(message.text);
    // Runs while the reporting tick is still on the stack, as a timer fired by a message loop
    // would.
    nested.push_back(tick->Run(TickCommands{}));
  }
  // Not owned; it must be set before the first report, since Show uses it unchecked.
  GameTick* tick = nullptr;
  std::vector<std::string> shown;
  std::vector<GameTick::Outcome> nested;
};

TEST_F(GameTickTest, ATickStartedFromAReportInsideATickIsDropped) {
  TickingSink ticking;
  ticking.tick = &tick;
  // Declared after the sink it points to, so it is destroyed first and the sink outlives its use.
  report::ScopedMessageSink scope(&ticking);
  // The failing play makes one tick show two reports, and each of them tries to start a nested
  // tick.
  player.failingPlays.insert("sound/back.mp3");
  EXPECT_EQ(Tick(), GameTick::Outcome::Stepped);
  EXPECT_EQ(ticking.shown, (std::vector<std::string>{"Unable to play snd_back", "Couldn't play snd_back!"}));
  EXPECT_EQ(ticking.nested, (std::vector<GameTick::Outcome>{GameTick::Outcome::Dropped, GameTick::Outcome::Dropped}));
  // One refresh for three calls to Run: the two dropped ticks did no work of their own.
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(tick.IsRunning());
  EXPECT_EQ(Tick(), GameTick::Outcome::Stepped) << "the next tick runs normally";
}

}  // namespace
