// The World's set-up, its resets and its drawing order.
#include <gtest/gtest.h>

#include "objects/rectangle_node.h"
#include "objects/texture_numbers.h"
#include "gfx/recording_device.h"
#include "objects/recording_scope.h"
#include "support/match_fixture.h"

namespace {

// Checks a world's state directly after construction, after the two kinds of reset, and through
// what a frame draws. ResetPositions is the kick-off and only moves things back, while
// RestartMatch also revives the robots. Neither a robot's picture nor the flash changes with the
// flag behind it: the first follows at the next step, the second at the next Draw.
class WorldTest : public MatchFixture {};

TEST_F(WorldTest, ConstructionGivesTheKickOff) {
  World fresh;
  EXPECT_EQ(fresh.score[0], 0);
  EXPECT_EQ(fresh.score[1], 0);
  EXPECT_EQ(fresh.goalScorer, kNobodyScored);
  EXPECT_EQ(fresh.bomberCooldown, 200);
  EXPECT_EQ(fresh.zoom, 10.0f);
  EXPECT_FALSE(fresh.paused);
  EXPECT_TRUE(fresh.events.empty());
  EXPECT_EQ(*fresh.ball.GetCentrePoint(), (Vec3{0.0f, -7.5f, 0.0f}));
  EXPECT_EQ(fresh.ball.GetRadius(), 1.0f);
  EXPECT_EQ(fresh.robot1.body.GetPosition(), (Vec3{-11.3f, -11.5f, 0.0f}));
  EXPECT_EQ(fresh.robot2.body.GetPosition(), (Vec3{6.5f, -11.5f, 0.0f}));
  // The heading is compared with a tolerance, while the positions around it are exact.
  EXPECT_NEAR(fresh.robot1.Heading().x, 1.0f, 1e-6f);
  EXPECT_NEAR(fresh.robot2.Heading().x, -1.0f, 1e-6f);
  const FieldBounds bounds = ReadFieldBounds(fresh.field);
  EXPECT_EQ(bounds.xmin, -44.0f);
  EXPECT_EQ(bounds.xmax, 44.0f);
  EXPECT_EQ(bounds.ymin, -30.2f);
  EXPECT_EQ(bounds.ymax, 13.8f);
  // Left pair first, lower post before upper. The posts of a goal stand 10 apart around y = -8.2,
  // the height at which other tests shoot.
  const Vec3 posts[4] = {{-39.0f, -13.2f, 0.0f}, {-39.0f, -3.2f, 0.0f}, {39.0f, -13.2f, 0.0f}, {39.0f, -3.2f, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(fresh.goalPosts[i].GetPoint(0)->x, posts[i].x, 1e-5f);
    EXPECT_NEAR(fresh.goalPosts[i].GetPoint(0)->y, posts[i].y, 1e-5f);
  }
}

TEST_F(WorldTest, ResetPositionsPlacesTheRobotsButRevivesNoneAndLeavesTheBallHidden) {
  world.robot1.SetTrashed(true);
  world.ball.Hide();
  // Moved, turned and given speed, so that each of these has something to lose in the reset.
  PlaceRobot(world.robot1, 3.0f, 3.0f, 1.0f, Vec3{0.2f, 0.2f, 0.0f});
  world.ResetPositions();
  EXPECT_FALSE(world.robot1.alive) << "a kick-off does not save a bombed robot";
  EXPECT_TRUE(world.robot2.alive);
  EXPECT_EQ(world.robot1.velocity, (Vec3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(world.robot1.body.GetPosition(), (Vec3{-11.3f, -11.5f, 0.0f}));
  // Floats near 1.57 lie about 1.2e-7 apart, so the tolerance used for the headings would not
  // notice this one step.
  EXPECT_EQ(world.robot2.body.GetAngle(), 1.5707965f) << "one step above its angle after construction";
  EXPECT_FALSE(world.ball.IsVisible());
}

TEST_F(WorldTest, RestartMatchRevivesTheRobots) {
  world.robot1.SetTrashed(true);
  world.robot2.SetTrashed(true);
  world.RestartMatch();
  EXPECT_TRUE(world.robot1.alive);
  EXPECT_TRUE(world.robot2.alive);
  EXPECT_EQ(world.robot1.bodyQuad->GetTextureIndex(), kTextureTrashed) << "the picture returns with the next step";
  Steps(1);
  EXPECT_EQ(world.robot1.bodyQuad->GetTextureIndex(), kTextureRobot);
}

// Counts the primitives drawn; each piece of the match draws at least one.
class DrawCounter {
 public:
  std::size_t Draw(World& world) {
    // The device goes on recording from frame to frame; without clearing, each count would include
    // the earlier frames.
    scope_.device->ClearCalls();
    world.Draw(scope_.context);
    return scope_.Draws().size();
  }

 private:
  RecordingScope scope_{false};
};

TEST_F(WorldTest, BomberAndBannerAreDrawnOnlyWhileFlyingOrShown) {
  DrawCounter counter;
  const std::size_t base = counter.Draw(world);
  world.bomber.active = true;
  EXPECT_EQ(counter.Draw(world), base + 2) << "shadow and plane";
  world.banner.SetImage(kTextureGoal);
  EXPECT_EQ(counter.Draw(world), base + 3);
  world.ball.Hide();
  // The bomber adds two and the banner one, and the hidden ball takes one away: base + 3 - 1.
  EXPECT_EQ(counter.Draw(world), base + 2);
}

TEST_F(WorldTest, TheFlashShowsOnlyOnTheFrameAfterARelease) {
  RecordingScope scope(false);
  world.Draw(scope.context);
  EXPECT_EQ(world.flash.GetTextureIndex(), kTextureTransparent);
  // Draw picks the flash picture from this flag on each call, so the test sets and clears it by
  // hand without running a step.
  world.bomber.dropBomb = true;
  world.Draw(scope.context);
  EXPECT_EQ(world.flash.GetTextureIndex(), kTextureFlash);
  world.bomber.dropBomb = false;
  world.Draw(scope.context);
  EXPECT_EQ(world.flash.GetTextureIndex(), kTextureTransparent);
}

}  // namespace
