// The replay file: what is written reads back the same, and every kind of bad file is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "replay/golden_replay.h"
#include "replay/replay_file.h"
#include "support/scratch_folder.h"

namespace {


// Puts one hand-made replay through the codec: encoded whole, encoded block by block as an
// unfinished recording, cut at chosen lengths, damaged in chosen bytes, and written to disk.
// Sample() is the shared input, 83 ticks with two hashes, and SampleWrittenAsItWent() splits the
// same data into a header and two blocks. The two forms differ in what a cut means: a whole replay
// cut short anywhere is refused, while an unfinished one still gives its complete blocks. The
// offsets of the damaged bytes are counted from Sample()'s texts and ticks, so a change there must
// be carried into the tests.
replay::Replay Sample() {
  replay::Replay r;
  // Seven characters long, which the offsets in the damage test count on, as they do on the
  // lengths of the two settings below.
  r.gameVersion = "1.2.3.4";
  r.seed = 0x0123456789ABCDEFULL;
  r.settings = {"score1=3", "ball.vx=-0.25"};
  TickCommands idle;
  TickCommands busy;
  // The two players' commands are exact opposites, so players swapped or a bit shifted between
  // writing and reading would show.
  busy.players[0] = PlayerCommands{true, false, true, false, true};
  busy.players[1] = PlayerCommands{false, true, false, true, false};
  TickCommands pressed;
  // Pause is added twice with another press between, so one tick's record has to cope with a
  // repeated action.
  for (PanelAction a : {PanelAction::Restart, PanelAction::Pause, PanelAction::Sound, PanelAction::Pause}) {
    pressed.panel.Add(a);
  }
  TickCommands failed;
  failed.keyboardFailed = true;
  for (int i = 0; i < 70; ++i) r.ticks.push_back(idle);  // one long run
  r.ticks.push_back(busy);
  r.ticks.push_back(pressed);
  r.ticks.push_back(failed);
  for (int i = 0; i < 10; ++i) r.ticks.push_back(busy);
  // The 83 ticks hold two full intervals of 40, hence two hashes; the last three ticks have none.
  r.hashes = {0xFEDCBA9876543210ULL, 42};
  return r;
}

void ExpectSame(const replay::Replay& a, const replay::Replay& b) {
  EXPECT_EQ(a.gameVersion, b.gameVersion);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.settings, b.settings);
  EXPECT_EQ(a.ticks, b.ticks);
  EXPECT_EQ(a.hashes, b.hashes);
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSameAndRunsAreCoded) {
  const replay::Replay written = Sample();
  const std::string bytes = replay::Encode(written);
  // A record takes two bytes, so 83 ticks written one by one would need 166 bytes and break this
  // limit even without a header.
  EXPECT_LT(bytes.size(), 150u) << "70 idle ticks and 10 busy ones are one run each";
  replay::Replay read;
  std::string error;
  ASSERT_TRUE(replay::Decode(bytes, read, error)) << error;
  ExpectSame(read, written);
}

TEST(ReplayFileTest, AnOlderRecordingReadsAndEncodesToTheSameBytes) {
  const std::string bytes = test_support::FileContents(replay_test::GoldenReplayPath());
  // Checked before decoding, so that a missing or changed golden file is reported by its path and
  // not as a codec failure.
  ASSERT_EQ(bytes.size(), 120u) << replay_test::GoldenReplayPath();
  replay::Replay read;
  std::string error;
  ASSERT_TRUE(replay::Decode(bytes, read, error)) << error;
  EXPECT_EQ(read.seed, 7u);
  EXPECT_EQ(read.settings, (std::vector<std::string>{"score1=3", "ball.vx=0.5"}));
  EXPECT_EQ(read.ticks.size(), 130u);
  EXPECT_EQ(read.hashes.size(), 3u);
  // The version text comes back from the file with the rest, so the raw bytes can be compared here
  // without putting this build's version in.
  EXPECT_EQ(replay::Encode(read), bytes);
}

TEST(ReplayFileTest, EveryShorterPrefixIsRefusedAsCutShort) {
  const std::string bytes = replay::Encode(Sample());
  // Starts at the empty file and stops one byte short of the whole, so even the loss of the last
  // byte must be noticed.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    replay::Replay read;
    std::string error;
    ASSERT_FALSE(replay::Decode(std::string_view(bytes).substr(0, n), read, error)) << n << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

TEST(ReplayFileTest, DamagedAndForeignFilesAreRefusedSayingWhy) {
  const std::string good = replay::Encode(Sample());
  // Worked through for Sample(): 27 bytes up to the settings' count, 2 for the count, 10 and 15
  // for the settings with their two-byte lengths, and 4 for the tick count put the first run at
  // byte 58.
  const std::size_t afterHeader = 8 + 2 + 2 + 7 + 8;  // magic, format, version text, seed
  // Then the settings' count and texts, and the tick count: the first run's length comes next.
  const std::size_t firstRun = afterHeader + 2 + (2 + 8) + (2 + 13) + 4;
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  std::string otherFormat = good;
  // The format number follows the 8 bytes of magic with its low byte first, so this alone turns it
  // into format 2.
  otherFormat[8] = 2;
  std::string badRecord = good;
  // Proves the offset before it is used: were the layout to move, the damage below would land on
  // some other byte and test something else.
  ASSERT_EQ(good[firstRun], 70) << "the 70 idle ticks' run";
  badRecord[firstRun + 2] = static_cast<char>(0x80);  // the high byte of its record: the unused top bit
  std::string manySettings = good;
  // Both bytes of the count become 0xFF, so the header claims 65535 settings where two follow.
  manySettings[afterHeader] = static_cast<char>(0xFF);
  manySettings[afterHeader + 1] = static_cast<char>(0xFF);
  const Case cases[] = {
      {"empty", "", "empty"},
      {"foreign", "PNG\r\n\x1a\n and so on", "not a Gridbrawl replay"},
      {"other format", otherFormat, "format 2"},
      {"bytes after the end", good + "x", "bytes follow"},
      {"bad record bits", badRecord, "commands"},
      {"too many settings", manySettings, "header"},
  };
  for (const Case& c : cases) {
    replay::Replay read;
    std::string error;
    EXPECT_FALSE(replay::Decode(c.bytes, read, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
}

// Sample() as a recording written as it went: the header, then its two complete blocks of 40 ticks.
struct Unfinished {
  std::string header;
  std::string block1;
  std::string block2;
  std::string All() const { return header + block1 + block2; }
};

Unfinished SampleWrittenAsItWent() {
  const replay::Replay r = Sample();
  // Block one is ticks 0 to 39, all idle; block two is ticks 40 to 79, with 30 idle ones and then
  // the busy, pressed and failed ticks. Ticks 80 to 82 fill no block and are left out.
  return {replay::EncodeUnfinishedHeader(r), replay::EncodeBlock(&r.ticks[0], r.hashes[0]),
          replay::EncodeBlock(&r.ticks[40], r.hashes[1])};
}

TEST(ReplayFileTest, AnUnfinishedRecordingReadsUpToItsLastCompleteBlockWhereverItIsCut) {
  const Unfinished file = SampleWrittenAsItWent();
  const std::size_t h = file.header.size();
  const std::size_t b1 = file.block1.size();
  const std::size_t b2 = file.block2.size();
  struct Case {
    const char* name;
    // How many bytes of the file are kept, counted from its start. The header ends in the 4-byte
    // tick count, so h - 2 falls inside that and h - 10 inside the last setting's text.
    std::size_t length;
    int ticks;  // -1: refused
    const char* says;
  };
  const Case cases[] = {
      {"in the magic", 5, -1, "not a Gridbrawl replay"},
      {"in the settings", h - 10, -1, "cut short in its settings"},
      {"in the tick count", h - 2, -1, "cut short in its commands"},
      {"at the header's end", h, -1, "before its first 40 ticks"},
      {"inside the first block", h + 3, -1, "nothing to play"},
      {"at the first block's end", h + b1, 40, "after tick 39"},
      {"inside the second block", h + b1 + 4, 40, "after tick 39"},
      {"one byte short of the second block's end", h + b1 + b2 - 1, 40, "after tick 39"},
      {"at the second block's end", h + b1 + b2, 80, "after tick 79"},
  };
  const std::string bytes = file.All();
  const replay::Replay sample = Sample();
  for (const Case& c : cases) {
    replay::Replay read;
    std::string error;
    const bool ok = replay::Decode(std::string_view(bytes).substr(0, c.length), read, error);
    ASSERT_EQ(ok, c.ticks >= 0) << c.name << ": " << error;
    // A refused file explains itself in the error; one that was read in part is described from the
    // replay, so the expected words are looked for in a different place.
    const std::string said = ok ? replay::DescribeCut(read) : error;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    if (!ok) continue;
    EXPECT_TRUE(read.cut) << c.name;
    EXPECT_EQ(read.seed, sample.seed);
    EXPECT_EQ(read.settings, sample.settings);
    EXPECT_EQ(read.ticks, std::vector<TickCommands>(sample.ticks.begin(), sample.ticks.begin() + c.ticks)) << c.name;
    // One hash belongs to each complete block: 40 ticks must come with the first hash and 80 with
    // both.
    EXPECT_EQ(read.hashes, std::vector<std::uint64_t>(sample.hashes.begin(), sample.hashes.begin() + c.ticks / 40));
  }
  // And every length between: never more than the complete blocks, never a block misread.
  for (std::size_t n = h + b1; n <= bytes.size(); ++n) {
    replay::Replay read;
    std::string error;
    ASSERT_TRUE(replay::Decode(std::string_view(bytes).substr(0, n), read, error)) << n << ": " << error;
    EXPECT_EQ(read.ticks.size(), n < h + b1 + b2 ? 40u : 80u) << n;
  }
}

TEST(ReplayFileTest, AnUnfinishedRecordingDamagedBeforeItsEndIsRefused) {
  const Unfinished file = SampleWrittenAsItWent();
  std::string damaged = file.All();
  // The second block opens with its run length of 30, then the two bytes of the idle record, so +
  // 2 reaches that record's high byte. Unlike a cut, damage here refuses the whole file although
  // the first block is intact.
  damaged[file.header.size() + file.block1.size() + 2] = static_cast<char>(0x80);  // the second block's record bits
  replay::Replay read;
  std::string error;
  EXPECT_FALSE(replay::Decode(damaged, read, error));
  EXPECT_NE(error.find("damaged in its commands after tick 40"), std::string::npos) << error;
}

TEST(ReplayFileTest, FilesAreWrittenAndReadWholeAndAFolderIsRefused) {
  // The process id in the name keeps test processes running at the same time from writing over
  // each other's file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("gridbrawl-replay-test-" + std::to_string(getpid()) + ".gbr");
  std::string error;
  ASSERT_TRUE(replay::WriteFile(path.string(), Sample(), error)) << error;
  replay::Replay read;
  ASSERT_TRUE(replay::ReadFile(path.string(), read, error)) << error;
  ExpectSame(read, Sample());
  // With the file gone, the next read tries the missing-file case on a path that worked a moment
  // ago.
  std::filesystem::remove(path);
  EXPECT_FALSE(replay::ReadFile(path.string(), read, error));
  EXPECT_FALSE(replay::ReadFile(std::filesystem::temp_directory_path().string(), read, error));
  // The error string still holds the text of earlier failures, but none of those paths contains
  // this one, so finding it proves that the write set the message.
  EXPECT_FALSE(replay::WriteFile("/nonexistent-folder/replay.gbr", Sample(), error));
  EXPECT_NE(error.find("/nonexistent-folder/replay.gbr"), std::string::npos) << error;
}

}  // namespace
