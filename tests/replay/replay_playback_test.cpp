// Playback past a replay's end reads no record and no hash the file does not hold: it stops there.
#include <gtest/gtest.h>

#include <string>

#include "game/world.h"
#include "replay/replay_playback.h"

namespace {

TEST(ReplayPlaybackDeathTest, ACheckPastTheLastTickStops) {
#ifdef NDEBUG
  GTEST_SKIP() << "checks are compiled out of this build";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  replay::Replay recorded;
  recorded.ticks.resize(3);
  replay::ReplayPlayback playback(recorded);
  World world;
  std::string error;
  while (!playback.Done()) ASSERT_TRUE(playback.Check(world, error)) << error;
  EXPECT_DEATH(playback.Check(world, error), "check failed: a replay checked past its last tick");
}

}  // namespace
