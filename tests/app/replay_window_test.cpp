// A replay cut short (its recording game was killed) in the game window: the player is told where it
// was cut before it plays, and the title says where it ended.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/app_fixture.h"
#include "replay/replay_file.h"
#include "sim/sim_run.h"

namespace {

using app_test::AppTest;

// A simulator's run of 130 ticks as a killed recording leaves it: its first two blocks of 40.
replay::Replay CutRecording() {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gridbrawl-cut-window-" + std::to_string(getpid()) + ".gbr")).string();
  const sim_test::SimRun run = sim_test::Simulate({"--ticks", "130", "--seed", "8", "--script", "-", "--record",
                                                   path.c_str()}, "0-129 W D\n");
  EXPECT_EQ(run.status, 0) << run.err;
  replay::Replay whole;
  std::string error;
  EXPECT_TRUE(replay::ReadFile(path, whole, error)) << error;
  std::filesystem::remove(path);
  const std::string bytes = replay::EncodeUnfinishedHeader(whole) + replay::EncodeBlock(&whole.ticks[0], whole.hashes[0]) +
                            replay::EncodeBlock(&whole.ticks[40], whole.hashes[1]);
  replay::Replay cut;
  EXPECT_TRUE(replay::Decode(bytes, cut, error)) << error;
  return cut;
}

TEST_F(AppTest, ACutReplaySaysWhereItWasCutAndEndsThere) {
  GameServices services = Services();
  services.plan.replay = CutRecording();
  ASSERT_TRUE(services.plan.replay->cut);
  GameDialog dialog(services);
  ASSERT_TRUE(dialog.Create(resources::kMainDialog, nullptr));
  dialog.OnTimer(0);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text,
            "This replay was cut short after tick 79 (the game recording it did not end): it plays up to there.");
  for (int i = 0; i < 100; ++i) dialog.OnTimer(0);
  EXPECT_EQ(messages.messages.size(), 1u) << "told once, and every hash matched: " << messages.messages.back().text;
  EXPECT_EQ(dialog.GetWindowText(), "Gridbrawl - replay, ended where its recording was cut");
}

}  // namespace
