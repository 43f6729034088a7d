// Bombers: when they may come, their course from the two random numbers, the flash, splats and trashing.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/random_generator.h"
#include "objects/recording_scope.h"
#include "objects/texture_numbers.h"
#include "support/match_fixture.h"
#include "rules/match_rules.h"

namespace {

// Flies bombers over a match world and checks their course, their bombs and what the bombs do to
// robots. Launches go through the world's own spawn code with queued values in place of real
// random numbers, while the bombing tests skip the launch and hang a bomber still over a chosen
// point. A bomb takes two steps: the first raises dropBomb, the second lays the splat and trashes
// the robots it touches. That is why the tests run two ticks per splat, and a third where they
// look at the banner and the respawn count.
constexpr float kDegrees = 0.017453292f;

class BomberFlightTest : public MatchFixture {
 protected:
  void SetUp() override { ClearTheField(); }

  // A bomber hanging still, about to release over the point (x, y).
  void HoverToBombAt(float x, float y) {
    world.bomber.active = true;
    world.bomber.SetVelocity(Vec3{0.0f, 0.0f, 0.0f});
    // With 1 left on the timer, the next step releases the bomb and the step after that lays the
    // splat.
    world.bomber.dropTimer = 1;
    const Vec3& pivot = world.bomber.plane->body.GetPivot();
    // The bomb falls at the plane's pivot, so the body is set back by the pivot to bring that
    // point onto (x, y).
    world.bomber.body.SetPosition(x - pivot.x, y - pivot.y, 0.0f);
  }
};

TEST_F(BomberFlightTest, NoBomberAtTwoAllButTheRollGoesOn) {
  world.score[0] = 2;
  world.score[1] = 2;
  int reloads = 0;
  for (int step = 0; step < 6000; ++step) {
    world.Update();
    ASSERT_FALSE(world.bomber.active) << "step " << step;
    // Adds one for each step that ends with the cooldown at 50, its value after a reload, so the
    // rolls are seen to succeed although no bomber comes.
    reloads += world.bomberCooldown == 50;
  }
  EXPECT_GT(reloads, 3) << "the cooldown reloads after each successful roll";
  EXPECT_EQ(world.score[0], 2);
}

// One launch: a and b are the queued random numbers in the order they are drawn, heading is in
// degrees, and the rest is the state expected before the first step.
struct LaunchCase {
  const char* name;
  float a, b;
  float heading;
  Vec3 start;
  Vec3 velocity;
  int dropTimer;
};

class LaunchTest : public BomberFlightTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, TheTwoRandomNumbersFixSideHeadingStartVelocityAndFirstDrop) {
  const LaunchCase& c = GetParam();
  world.score[1] = rules::kBomberScore;
  ScopedRandomValues values(world.random, {c.a, c.b});
  world.TrySpawnBomber();
  EXPECT_EQ(values.Remaining(), 0u);
  ASSERT_TRUE(world.bomber.active);
  EXPECT_NEAR(world.bomber.plane->body.GetAngle(), c.heading * kDegrees, 1e-5f);
  EXPECT_NEAR(world.bomber.shadow->body.GetAngle(), c.heading * kDegrees, 1e-5f);
  EXPECT_EQ(world.bomber.body.GetPosition(), c.start);
  EXPECT_NEAR(world.bomber.velocity.x, c.velocity.x, 1e-3f);
  EXPECT_NEAR(world.bomber.velocity.y, c.velocity.y, 1e-3f);
  EXPECT_EQ(world.bomber.dropTimer, c.dropTimer);

  ScopedRandomValues more(world.random, {70.0f, 0.0f});
  world.TrySpawnBomber();
  EXPECT_EQ(more.Remaining(), 2u) << "no second bomber while one flies";
}

// In both rows the start x is b - 15: 20 gives 5 and -10 gives -25. The velocity is 0.5 long and
// points heading + 36 degrees counter-clockwise from the x axis, so the first row has 0.5 *
// cos(246) = -0.203 and 0.5 * sin(246) = -0.457.
INSTANTIATE_TEST_SUITE_P(
    Courses, LaunchTest,
    ::testing::Values(LaunchCase{"FromTheTop", 30.0f, 20.0f, 210.0f, {5.0f, 10.0f, 0.0f}, {-0.203f, -0.457f, 0.0f}, 44},
                      LaunchCase{"FromTheBottom", 60.0f, -10.0f, 60.0f, {-25.0f, -40.0f, 0.0f}, {-0.052f, 0.497f, 0.0f}, 26}),
    [](const ::testing::TestParamInfo<LaunchCase>& param) { return std::string(param.param.name); });

TEST_F(BomberFlightTest, ARollBelowTheChanceStartsAFlightThroughTheStep) {
  world.score[0] = rules::kBomberScore;
  world.bomberCooldown = 0;
  // The first value is the roll; the other two are the numbers of the FromTheTop row, so the start
  // at x = 5 and the timer of 44 are known before the step moves them on.
  ScopedRandomValues values(world.random, {0.001f, 30.0f, 20.0f});
  Tick();
  ASSERT_TRUE(world.bomber.active);
  EXPECT_EQ(world.bomberCooldown, 50);
  EXPECT_EQ(world.bomber.dropTimer, 43) << "the flight already ran in the same step";
  EXPECT_NEAR(world.bomber.body.GetX(), 5.0f - 0.203f, 1e-3f);
}

TEST_F(BomberFlightTest, TheBomberLeavesAcrossAnEdgeAndDropsEvery60Steps) {
  world.score[0] = rules::kBomberScore;
  ScopedRandomValues values(world.random, {60.0f, -10.0f});
  world.TrySpawnBomber();
  int releases = 0;
  int steps = 0;
  // The limit of 1000 steps only stops a bomber that never leaves from hanging the test; the check
  // on active below then fails.
  while (world.bomber.active && steps < 1000) {
    world.Update();
    ++steps;
    releases += world.bomber.dropBomb;
  }
  EXPECT_FALSE(world.bomber.active);
  EXPECT_GT(world.bomber.body.GetY(), 15.0f);
  // The FromTheBottom numbers give a first timer of 26, then one release every 60 steps. The
  // division rounds down, so a flight that ends anywhere from step 86 to 145 has released twice.
  EXPECT_EQ(releases, 1 + (steps - 26) / 60);
  // A bomb released on the very last step has not landed yet, so it is taken off the count.
  EXPECT_EQ(world.splats.nodes.size(), static_cast<std::size_t>(releases - world.bomber.dropBomb));
}

TEST_F(BomberFlightTest, TheFlashFrameComesAfterTheReleaseAndTheSplatAfterThat) {
  RecordingScope scope;
  HoverToBombAt(-20.0f, 0.0f);
  Tick();
  EXPECT_TRUE(world.bomber.dropBomb);
  world.Draw(scope.context);
  EXPECT_EQ(world.flash.GetTextureIndex(), kTextureFlash);
  EXPECT_TRUE(world.splats.nodes.empty());
  Tick();
  world.Draw(scope.context);
  EXPECT_EQ(world.flash.GetTextureIndex(), kTextureTransparent);
  ASSERT_EQ(world.splats.nodes.size(), 1u);
  const Vec3 centre = *static_cast<RectangleNode*>(world.splats.nodes[0])->GetPoint(0);
  EXPECT_NEAR(centre.x, -20.0f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
  EXPECT_EQ(SoundEvents().back(), "sound/bomb.wav");
}

// A bomb's point, with y counted from the robots' own y of -20, and what it should do. A banner of
// 0 means no picture.
struct SplatCase {
  const char* name;
  float x, y;
  bool trashes1, trashes2;
  int banner;
};

class SplatTest : public BomberFlightTest, public ::testing::WithParamInterface<SplatCase> {};

// robot1 stands at the origin, robot2 just right of it, both facing up.
TEST_P(SplatTest, ASplatTrashesTheRobotsItTouches) {
  const SplatCase& c = GetParam();
  PlaceRobot(world.robot1, 0.0f, -20.0f, 0.0f);
  PlaceRobot(world.robot2, 4.5f, -20.0f, 0.0f);
  HoverToBombAt(c.x, c.y - 20.0f);
  Ticks(2);
  EXPECT_EQ(!world.robot1.alive, c.trashes1);
  EXPECT_EQ(!world.robot2.alive, c.trashes2);
  if (c.trashes1) {
    EXPECT_EQ(world.robot1.velocity, (Vec3{0.0f, 0.0f, 0.0f}));
  }
  // The banner and the count follow one tick after the trashing. The count grows by one for each
  // trashed robot, so it reads 2 here when both are hit.
  Tick();
  EXPECT_EQ(world.banner.image, c.banner);
  EXPECT_EQ(world.counters.respawnCounter, c.trashes1 + c.trashes2);
}

// A player's view centres 2.5 to the right of its robot's position, which puts the robots' middles
// at x = 2.5 and 7. The bombs at -1 and 10.5 fall 3.5 outside one of them, and 4.75 is halfway
// between. With both robots trashed the picture is player 1's.
INSTANTIATE_TEST_SUITE_P(
    Splats, SplatTest,
    ::testing::Values(SplatCase{"OnRobot1", -1.0f, 4.0f, true, false, kTexturePlayer2},
                      SplatCase{"OnRobot2", 10.5f, 4.0f, false, true, kTexturePlayer1},
                      SplatCase{"OnBoth", 4.75f, 4.0f, true, true, kTexturePlayer1},
                      SplatCase{"OnNeither", -15.0f, 4.0f, false, false, 0}),
    [](const ::testing::TestParamInfo<SplatCase>& param) { return std::string(param.param.name); });

// The old match's bomber must not bomb the fresh one, not even with a bomb already released.
TEST_F(BomberFlightTest, ARestartRemovesTheBomberAndItsBomb) {
  world.score[0] = rules::kBomberScore;
  PlaceRobot(world.robot1, 0.0f, -20.0f, 0.0f);
  HoverToBombAt(1.0f, -16.0f);
  Tick();
  ASSERT_TRUE(world.bomber.dropBomb) << "released, to fall on the next step";
  world.RestartMatch();
  // The restart puts the robots back at their starting places, so robot 1 is moved under the old
  // bomb's point again; otherwise it could survive just by being elsewhere.
  PlaceRobot(world.robot1, 0.0f, -20.0f, 0.0f);
  EXPECT_FALSE(world.bomber.active);
  EXPECT_FALSE(world.bomber.dropBomb);
  // Forgets earlier sounds, so the count below sees only what plays after the restart.
  player.events.clear();
  Ticks(2);
  EXPECT_TRUE(world.robot1.alive);
  EXPECT_TRUE(world.splats.nodes.empty());
  EXPECT_EQ(std::count(player.events.begin(), player.events.end(), "sound/bomb.wav"), 0);
}

TEST_F(BomberFlightTest, ScoreResetRemovesEverySplat) {
  for (int i = 0; i < 3; ++i) {
    HoverToBombAt(-20.0f + 5.0f * static_cast<float>(i), 0.0f);
    Ticks(2);
  }
  EXPECT_EQ(world.splats.nodes.size(), 3u);
  world.ResetScores();
  EXPECT_TRUE(world.splats.nodes.empty());
  // newSplat must not go on pointing at a splat that the reset has removed.
  EXPECT_EQ(world.newSplat, nullptr);
}

}  // namespace
