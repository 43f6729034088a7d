// The match state as a value: a restore gives back the very match, and its hash says which state it is.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gfx/recording_device.h"
#include "objects/recording_scope.h"
#include "rules/match_rules.h"
#include "scenarios.h"
#include "support/match_fixture.h"

namespace {

class MatchStateTest : public MatchFixture {
 protected:
  // Random held commands, changing every few ticks, with a bomber about from the start.
  TickCommands RandomCommands(std::mt19937& generator) {
    if (--hold_ <= 0) {
      std::bernoulli_distribution held(0.4);
      for (PlayerCommands& p : held_.players) p = PlayerCommands{held(generator), held(generator), held(generator),
                                                                  held(generator), held(generator)};
      hold_ = std::uniform_int_distribution<int>(1, 25)(generator);
    }
    return held_;
  }
  std::uint64_t Hash() {
    MatchState state;
    world.SaveState(state);
    return state.Hash();
  }
  // Every device call one frame of the world makes: what a restore must give back, down to a texture.
  std::vector<gfx::DeviceCall> Drawn() {
    RecordingScope scope(false);  // calls name their textures by address: none, so two frames compare
    world.Draw(scope.context);
    return scope.device->calls;
  }

  TickCommands held_;
  int hold_ = 0;
};

TEST_F(MatchStateTest, RestoringTickFiveHundredAndRunningOnGivesTheSameMatch) {
  world.score[0] = rules::kBomberScore;
  world.bomberCooldown = 0;
  std::mt19937 generator(5);
  std::vector<TickCommands> commands;
  std::vector<std::uint64_t> hashes;
  MatchState at500;
  std::vector<gfx::DeviceCall> drawnAt500;
  for (int t = 0; t < 1000; ++t) {
    if (t == 500) {
      world.SaveState(at500);
      drawnAt500 = Drawn();
    }
    commands.push_back(RandomCommands(generator));
    Tick(commands.back());
    hashes.push_back(Hash());
  }
  ASSERT_GT(world.splats.nodes.size() + static_cast<std::size_t>(world.score[0] + world.score[1]), 0u)
      << "the run should see bombs or goals";

  world.RestoreState(at500);
  EXPECT_EQ(Hash(), hashes[499]) << "the world after the restore is the world that was saved";
  EXPECT_EQ(Drawn(), drawnAt500);
  for (int t = 500; t < 1000; ++t) {
    Tick(commands[static_cast<std::size_t>(t)]);
    ASSERT_EQ(Hash(), hashes[static_cast<std::size_t>(t)]) << "tick " << t;
  }
}

// Saved in a goal's celebration (ball hidden, banner growing) and restored after its kick-off.
TEST_F(MatchStateTest, RestoringACelebrationBringsBackItsBannerAndTheHiddenBall) {
  PlaceBall(42.5f, -8.2f, 1.0f, 0.0f);
  Ticks(10);
  ASSERT_FALSE(world.ball.IsVisible());
  ASSERT_GT(world.banner.growth, 1.0f);
  MatchState celebrating;
  world.SaveState(celebrating);
  const std::vector<gfx::DeviceCall> drawn = Drawn();
  Ticks(100);
  ASSERT_TRUE(world.ball.IsVisible());
  world.RestoreState(celebrating);
  EXPECT_EQ(Hash(), celebrating.Hash());
  EXPECT_EQ(Drawn(), drawn);
}

TEST_F(MatchStateTest, TheHashTellsStatesApartAndIsTheSameForTheSameState) {
  const std::uint64_t kickOff = Hash();
  EXPECT_EQ(Hash(), kickOff);
  world.ball.velocity.x = 0.5f;
  EXPECT_NE(Hash(), kickOff);
  world.ball.velocity.x = 0.0f;
  EXPECT_EQ(Hash(), kickOff);
  world.paused = true;
  EXPECT_NE(Hash(), kickOff);
}

// A window draws every tick, the simulator and a silent re-run draw none: their states must agree. A
// frame drawn as a bomb is released shows the flash, which is drawing's own business.
TEST_F(MatchStateTest, DrawingAFrameLeavesTheStateAsItWas) {
  world.score[0] = rules::kBomberScore;
  world.bomberCooldown = 0;
  for (int t = 0; t < 2000 && !world.bomber.dropBomb; ++t) Tick(TickCommands{});
  ASSERT_TRUE(world.bomber.dropBomb) << "a bomber should release a bomb";
  const std::uint64_t undrawn = Hash();
  Drawn();
  EXPECT_EQ(Hash(), undrawn);
}

// A restore puts back as many splats as were saved, reusing or freeing the nodes already there.
TEST_F(MatchStateTest, SplatsComeBackWhetherThereAreNowMoreOrFewer) {
  MatchState none;
  world.SaveState(none);
  scenarios::BusyPosition(world);
  MatchState busy;
  world.SaveState(busy);
  const std::vector<gfx::DeviceCall> busyDrawn = Drawn();
  world.RestoreState(none);
  EXPECT_TRUE(world.splats.nodes.empty());
  world.RestoreState(busy);
  EXPECT_EQ(world.splats.nodes.size(), static_cast<std::size_t>(scenarios::kBusySplats));
  EXPECT_EQ(Drawn(), busyDrawn);
}

}  // namespace
