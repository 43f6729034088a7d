// A recording on disk as it is played: readable at every hash, the same bytes once saved as a replay
// written whole, and refused at the start where it could not be kept.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "replay/golden_replay.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "replay/replay_writer.h"
#include "support/scratch_folder.h"

namespace {

using test_support::FileContents;
using test_support::ScratchFolder;

// Replays the golden recording tick by tick into a ReplayRecorder and compares what lands on disk
// with the golden bytes. The order is the same throughout: a recorder is made from the seed and
// settings, WriteAsItGoes opens the file, RecordTick feeds the ticks, and Save or Discard ends it.
// In between, the file holds the header and the complete blocks, and the ticks since the last hash
// reach disk with the next block or with Save. The paths a recording may or may not go to are
// tried separately through CheckRecordPath.
replay::Replay Golden() {
  replay::Replay golden;
  std::string error;
  // ASSERT cannot be used in a function that returns a value, so a failed read is reported here
  // and the test carries on with what is in golden.
  EXPECT_TRUE(replay::ReadFile(replay_test::GoldenReplayPath(), golden, error)) << error;
  return golden;
}

// The recorded tick i as an online match hands it over: with the hash when one is due.
void RecordTick(replay::ReplayRecorder& recorder, const replay::Replay& from, std::size_t i) {
  // Ticks count from 0, so with an interval of 40 a hash is due at ticks 39, 79 and 119. For tick
  // 119 the index below is 120 / 40 - 1 = 2, the last of the golden replay's three hashes.
  const bool hashed = (i + 1) % replay::kHashInterval == 0;
  recorder.Record(from.ticks[i], hashed ? from.hashes[(i + 1) / replay::kHashInterval - 1] : 0);
}

TEST(ReplayRecorderTest, WrittenAsItGoesTheFileReadsAtEveryTickAndSavesToTheBytesOfOneWrittenWhole) {
  ScratchFolder folder;
  const std::string path = (folder.Path() / "match.gbr").string();
  const replay::Replay golden = Golden();
  replay::ReplayRecorder recorder(golden.seed, golden.settings);
  std::string error;
  ASSERT_TRUE(recorder.WriteAsItGoes(path, error)) << error;
  for (std::size_t i = 0; i < golden.ticks.size(); ++i) {
    RecordTick(recorder, golden, i);
    replay::Replay onDisk;
    // Integer division rounds down to whole blocks: after tick 99 it gives 100 / 40 * 40 = 80
    // ticks that must be readable.
    const std::size_t complete = (i + 1) / replay::kHashInterval * replay::kHashInterval;
    // Up to tick 38 the file holds no complete block, and the reader refuses it because there is
    // nothing to play.
    if (complete == 0) {
      EXPECT_FALSE(replay::ReadFile(path, onDisk, error)) << "tick " << i;
      continue;
    }
    ASSERT_TRUE(replay::ReadFile(path, onDisk, error)) << "tick " << i << ": " << error;
    EXPECT_TRUE(onDisk.cut);
    EXPECT_EQ(onDisk.ticks.size(), complete) << "tick " << i;
    EXPECT_EQ(onDisk.hashes, std::vector<std::uint64_t>(golden.hashes.begin(),
                                                         golden.hashes.begin() + complete / replay::kHashInterval));
  }
  // The loop looks at no result from Record, so a write that failed on the way is asked about
  // here, before Save replaces the file.
  EXPECT_TRUE(recorder.WriteError().empty()) << recorder.WriteError();
  // Saving to the path being written turns the unfinished file into a whole one. It also brings in
  // ticks 120 to 129, which follow the last hash and were in no block.
  ASSERT_TRUE(recorder.Save(path, error)) << error;
  // The recorder stores this build's version, so the comparison needs the golden bytes with that
  // version put in, not the file as it lies on disk.
  EXPECT_EQ(FileContents(path), replay_test::GoldenReplayBytes());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator{}), 1)
      << "nothing is left beside the replay";
}

TEST(ReplayRecorderTest, AnOlderFileStaysWholeUntilTheRecordingStartsAndDiscardingRemovesIt) {
  ScratchFolder folder;
  const std::string path = (folder.Path() / "match.gbr").string();
  test_support::WriteFile(path, "an older replay");
  const replay::Replay golden = Golden();
  replay::ReplayRecorder recorder(golden.seed, golden.settings);
  std::string error;
  // The check has to leave an existing file's contents alone, since the recording may still not
  // start after it.
  ASSERT_TRUE(replay::CheckRecordPath(path, error)) << error;
  EXPECT_EQ(FileContents(path), "an older replay");
  ASSERT_TRUE(recorder.WriteAsItGoes(path, error)) << error;
  // The old contents are gone as soon as writing starts, and the new header is on disk before the
  // first tick is recorded.
  EXPECT_EQ(FileContents(path), replay::EncodeUnfinishedHeader(recorder.Recorded()));
  // Fifty ticks leave one block on disk and ten ticks waiting for the next hash, so discarding has
  // to deal with both.
  for (std::size_t i = 0; i < 50; ++i) RecordTick(recorder, golden, i);
  recorder.Discard();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ReplayRecorderTest, ALinkNamedAsTheReplayStaysAndItsFileIsWritten) {
  ScratchFolder folder;
  const std::filesystem::path target = folder.Path() / "kept" / "match.gbr";
  const std::filesystem::path link = folder.Path() / "latest.gbr";
  test_support::WriteFile(target, "an older replay");
  std::filesystem::create_symlink(target, link);
  const replay::Replay golden = Golden();
  replay::ReplayRecorder recorder(golden.seed, golden.settings);
  std::string error;
  ASSERT_TRUE(replay::CheckRecordPath(link.string(), error)) << error;
  ASSERT_TRUE(recorder.WriteAsItGoes(link.string(), error)) << error;
  for (std::size_t i = 0; i < golden.ticks.size(); ++i) RecordTick(recorder, golden, i);
  ASSERT_TRUE(recorder.Save(link.string(), error)) << error;
  // A finished file put at the link's own path would replace the link and leave the target without
  // the finished replay; this check and the next tell the two apart.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(FileContents(target), replay_test::GoldenReplayBytes());
}

TEST(ReplayRecorderTest, SavedElsewhereTheFileWrittenSoFarGoes) {
  ScratchFolder folder;
  const std::string streamed = (folder.Path() / "online-host.gbr").string();
  const std::string kept = (folder.Path() / "desync-host.gbr").string();
  const replay::Replay golden = Golden();
  replay::ReplayRecorder recorder(golden.seed, golden.settings);
  std::string error;
  ASSERT_TRUE(recorder.WriteAsItGoes(streamed, error)) << error;
  for (std::size_t i = 0; i < golden.ticks.size(); ++i) RecordTick(recorder, golden, i);
  ASSERT_TRUE(recorder.Save(kept, error)) << error;
  // The finished replay is now at the other path, so the streamed copy would be a second,
  // incomplete one.
  EXPECT_FALSE(std::filesystem::exists(streamed));
  EXPECT_EQ(FileContents(kept), replay_test::GoldenReplayBytes());
  // Where the finished file cannot go, what was written as it went stays.
  replay::ReplayRecorder again(golden.seed, golden.settings);
  ASSERT_TRUE(again.WriteAsItGoes(streamed, error)) << error;
  // Of these 45 ticks, 40 are on disk as a block and 5 are not, which is why 40 are read back
  // after the failed save.
  for (std::size_t i = 0; i < 45; ++i) RecordTick(again, golden, i);
  // The folder "missing" is not created, and the save has to fail rather than make it.
  EXPECT_FALSE(again.Save((folder.Path() / "missing" / "x.gbr").string(), error));
  replay::Replay onDisk;
  ASSERT_TRUE(replay::ReadFile(streamed, onDisk, error)) << error;
  EXPECT_EQ(onDisk.ticks.size(), 40u);
}

TEST(ReplayRecorderTest, APathThatCannotBeRecordedToIsRefusedNamingItAndWhy) {
  ScratchFolder folder;
  // A folder that takes no new files: the system's own where the test runs as root, who may write anywhere else.
  const std::filesystem::path readOnly = folder.Path() / "read-only";
  std::filesystem::create_directory(readOnly);
  // Nothing is put into this folder, so it can still be deleted afterwards: removing an empty
  // folder needs write permission on its parent, not on itself.
  chmod(readOnly.c_str(), 0555);
  const std::string inReadOnly = geteuid() == 0 ? "/sys/x.gbr" : (readOnly / "x.gbr").string();
  struct Case {
    const char* name;
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {"a missing folder", "/nonexistent/dir/x.gbr", "the folder '/nonexistent/dir' does not exist"},
      {"a folder given as the file", folder.Path().string(), "it is a folder"},
      {"a read-only folder", inReadOnly, "no file can be made in the folder"},
      {"a device", "/dev/null", "it is not a regular file"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(replay::CheckRecordPath(c.path, error)) << c.name;
    // The message must name the path as it was given as well as the reason, so the two are looked
    // for separately.
    EXPECT_NE(error.find("cannot record to '" + c.path + "'"), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_TRUE(replay::CheckRecordPath((folder.Path() / "new.gbr").string(), error)) << error;
  // The one entry counted is the read-only folder made above; new.gbr must not be there, although
  // its path was accepted.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator{}), 1)
      << "the check leaves nothing behind";
}

}  // namespace
