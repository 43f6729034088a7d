// A run recorded by the simulator runs again from its replay alone, trace for trace, and a replay that
// no longer fits the game stops at the first hash that differs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "replay/golden_replay.h"
#include "replay/replay_file.h"
#include "sim/sim_run.h"
#include "support/scratch_folder.h"

namespace {

using sim_test::SimRun;
using sim_test::Simulate;

// Runs the simulator twice through Simulate, once to write a replay with --record and once to play
// it with --replay, and compares the two outputs as text. The file at path_ is what links the two
// runs, so the recording comes first and its status is asserted before playback. Some tests change
// that file between the runs, altering a key or cutting its bytes, to see where playback stops.
// Status 0 is a run that finished, 1 a replay whose hash differs, 2 a request refused before any
// tick. TearDown removes the file, and removing one that was never written is no error.
class ReplayRunTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path_); }
  // One file a test and a process: ctest runs the cases side by side.
  const std::string path_ = (std::filesystem::temp_directory_path() /
                             ("gridbrawl-sim-replay-" + std::to_string(getpid()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".gbr"))
                                .string();
};

TEST_F(ReplayRunTest, TheReplayPrintsTheRecordedRunsTraceExactly) {
  // No --seed: the clock's seed goes into the replay. Bombers, panel presses and a failed read.
  const std::string script = "0-900 W LCTRL UP\n300 PAUSE\n340 PAUSE SOUND\n500 NOKEYS\n700 RESTART\n";
  const SimRun recorded = Simulate({"--ticks", "1500", "--set", "score1=3", "--set", "bomberCooldown=0", "--script",
                                 "-", "--trace", "--record", path_.c_str()},
                                script);
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  // Only the path and --trace are passed: seed, settings, keys and length must all come out of the
  // file, or the traces differ.
  const SimRun replayed = Simulate({"--replay", path_.c_str(), "--trace"});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, recorded.out);
}

TEST_F(ReplayRunTest, AReplayThatNoLongerFitsStopsAtTheFirstDifferingHash) {
  ASSERT_EQ(Simulate({"--ticks", "200", "--seed", "4", "--script", "-", "--record", path_.c_str()}, "0-199 W\n").status,
            0);
  replay::Replay recorded;
  std::string error;
  ASSERT_TRUE(replay::ReadFile(path_, recorded, error)) << error;
  // One hash closes each block of 40 ticks, so 200 ticks give 200 / 40 = 5 hashes.
  ASSERT_EQ(recorded.hashes.size(), 5u);
  // Tick 100 lies in the third block, ticks 80 to 119. The hashes stay as recorded, so the changed
  // key is noticed when that block's hash is compared after tick 119, with 120 trace lines already
  // printed.
  recorded.ticks[100].players[0].forward = false;  // as if the game had changed since
  ASSERT_TRUE(replay::WriteFile(path_, recorded, error)) << error;
  const SimRun replayed = Simulate({"--replay", path_.c_str(), "--trace"});
  EXPECT_EQ(replayed.status, 1);
  EXPECT_NE(replayed.err.find("no longer matches the game at tick 119"), std::string::npos) << replayed.err;
  EXPECT_EQ(std::count(replayed.out.begin(), replayed.out.end(), '\n'), 120) << "ticks 0 to 119 ran";
}

TEST_F(ReplayRunTest, AnOlderRecordingPlaysAndRecordsAgainToTheSameBytes) {
  const std::string golden = replay_test::GoldenReplayPath();
  const SimRun replayed = Simulate({"--replay", golden.c_str(), "--trace", "--record", path_.c_str()});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.lines.size(), 130u);
  // Byte equality covers the encoder as well as the match: a change in either the file's layout or
  // its hashes fails here.
  EXPECT_EQ(test_support::FileContents(path_), replay_test::GoldenReplayBytes());
}

TEST_F(ReplayRunTest, ACutRecordingPlaysUpToItsLastCompleteBlockAndSaysWhere) {
  // 130 ticks make three full blocks and a last one of 10 ticks, so a file cut inside the fourth
  // block can still play ticks 0 to 119.
  const SimRun recorded = Simulate(
      {"--ticks", "130", "--seed", "6", "--script", "-", "--trace", "--record", path_.c_str()}, "0-90 W D\n50-129 UP\n");
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  replay::Replay whole;
  std::string error;
  ASSERT_TRUE(replay::ReadFile(path_, whole, error)) << error;
  // As a killed game leaves it: three blocks written, the fourth begun.
  std::string cut = replay::EncodeUnfinishedHeader(whole);
  // The blocks start at ticks 0, 40 and 80, each followed by the hash that was recorded for it.
  for (std::size_t b = 0; b < 3; ++b) cut += replay::EncodeBlock(&whole.ticks[b * 40], whole.hashes[b]);
  // Three bytes are too few for a block. Which block they come from does not matter, since an
  // incomplete one is dropped.
  cut += replay::EncodeBlock(&whole.ticks[80], whole.hashes[2]).substr(0, 3);
  test_support::WriteFile(path_, cut);
  const SimRun replayed = Simulate({"--replay", path_.c_str(), "--trace"});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.lines, std::vector<std::string>(recorded.lines.begin(), recorded.lines.begin() + 120));
  EXPECT_NE(replayed.err.find("'" + path_ + "' was cut short after tick 119"), std::string::npos) << replayed.err;
}

TEST_F(ReplayRunTest, ARecordingThatCannotBeKeptIsRefusedBeforeTheRun) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  // One path lies in a folder that does not exist, the other is itself a folder; neither can be
  // opened as a file to write.
  for (const std::string& path : {std::string("/nonexistent/dir/x.gbr"), folder}) {
    const SimRun run = Simulate({"--ticks", "100", "--trace", "--record", path.c_str()});
    EXPECT_EQ(run.status, 2) << path;
    EXPECT_NE(run.err.find("cannot record to '" + path + "'"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << "nothing ran: " << run.out.substr(0, 100);
  }
}

TEST_F(ReplayRunTest, AReplayBringsItsOwnSeedSettingsKeysAndLength) {
  for (const char* own : {"--seed", "--set", "--script", "--ticks"}) {
    // --set gets a well-formed NAME=VALUE, so that the refusal comes from its pairing with
    // --replay and not from a malformed value.
    const std::string value = std::string(own) == "--set" ? "score1=1" : "1";
    const SimRun run = Simulate({"--replay", path_.c_str(), own, value.c_str()});
    EXPECT_EQ(run.status, 2) << own;
    // No replay was written in this test, and a missing file gives status 2 as well. The message
    // is what shows that the option was refused.
    EXPECT_NE(run.err.find("--replay takes"), std::string::npos) << run.err;
  }
  const SimRun missing = Simulate({"--replay", path_.c_str()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find(path_), std::string::npos) << missing.err;
}

TEST_F(ReplayRunTest, AComputersRunReplaysWithoutTheComputer) {
  const SimRun recorded = Simulate({"--ticks", "3000", "--seed", "9", "--p1", "computer:hard", "--p2",
                                    "computer:easy", "--summary", "--record", path_.c_str()});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  // Neither --p1 nor --p2 is given: the keys the computers pressed are in the replay, and playing
  // them must lead to the same summary.
  const SimRun replayed = Simulate({"--replay", path_.c_str(), "--summary"});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, recorded.out);
  EXPECT_NE(recorded.out.find("\"goals\": ["), std::string::npos) << recorded.out;
}

}  // namespace
