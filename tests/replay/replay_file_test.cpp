// The replay file: what is written reads back the same, and every kind of bad file is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replay/replay_file.h"

namespace {

// A run the simulator recorded before replays were written as they go: its bytes must stay readable
// and be the bytes the writer still gives for the same match.
const std::string kGoldenReplay = std::string(GB_SOURCE_DIR) + "/tests/replay/golden/seed7-130-ticks.gbr";

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

replay::Replay Sample() {
  replay::Replay r;
  r.gameVersion = "1.2.3.4";
  r.seed = 0x0123456789ABCDEFULL;
  r.settings = {"score1=3", "ball.vx=-0.25"};
  TickCommands idle;
  TickCommands busy;
  busy.players[0] = PlayerCommands{true, false, true, false, true};
  busy.players[1] = PlayerCommands{false, true, false, true, false};
  TickCommands pressed;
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
  EXPECT_LT(bytes.size(), 150u) << "70 idle ticks and 10 busy ones are one run each";
  replay::Replay read;
  std::string error;
  ASSERT_TRUE(replay::Decode(bytes, read, error)) << error;
  ExpectSame(read, written);
}

TEST(ReplayFileTest, AnOlderRecordingReadsAndEncodesToTheSameBytes) {
  const std::string bytes = FileBytes(kGoldenReplay);
  ASSERT_EQ(bytes.size(), 120u) << kGoldenReplay;
  replay::Replay read;
  std::string error;
  ASSERT_TRUE(replay::Decode(bytes, read, error)) << error;
  EXPECT_EQ(read.seed, 7u);
  EXPECT_EQ(read.settings, (std::vector<std::string>{"score1=3", "ball.vx=0.5"}));
  EXPECT_EQ(read.ticks.size(), 130u);
  EXPECT_EQ(read.hashes.size(), 3u);
  EXPECT_EQ(replay::Encode(read), bytes);
}

TEST(ReplayFileTest, EveryShorterPrefixIsRefusedAsCutShort) {
  const std::string bytes = replay::Encode(Sample());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    replay::Replay read;
    std::string error;
    ASSERT_FALSE(replay::Decode(std::string_view(bytes).substr(0, n), read, error)) << n << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

TEST(ReplayFileTest, DamagedAndForeignFilesAreRefusedSayingWhy) {
  const std::string good = replay::Encode(Sample());
  const std::size_t afterHeader = 8 + 2 + 2 + 7 + 8;  // magic, format, version text, seed
  // Then the settings' count and texts, and the tick count: the first run's length comes next.
  const std::size_t firstRun = afterHeader + 2 + (2 + 8) + (2 + 13) + 4;
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  std::string otherFormat = good;
  otherFormat[8] = 2;
  std::string badRecord = good;
  ASSERT_EQ(good[firstRun], 70) << "the 70 idle ticks' run";
  badRecord[firstRun + 2] = static_cast<char>(0x80);  // the high byte of its record: the unused top bit
  std::string manySettings = good;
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

TEST(ReplayFileTest, FilesAreWrittenAndReadWholeAndAFolderIsRefused) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("gridbrawl-replay-test-" + std::to_string(getpid()) + ".gbr");
  std::string error;
  ASSERT_TRUE(replay::WriteFile(path.string(), Sample(), error)) << error;
  replay::Replay read;
  ASSERT_TRUE(replay::ReadFile(path.string(), read, error)) << error;
  ExpectSame(read, Sample());
  std::filesystem::remove(path);
  EXPECT_FALSE(replay::ReadFile(path.string(), read, error));
  EXPECT_FALSE(replay::ReadFile(std::filesystem::temp_directory_path().string(), read, error));
  EXPECT_FALSE(replay::WriteFile("/nonexistent-folder/replay.gbr", Sample(), error));
  EXPECT_NE(error.find("/nonexistent-folder/replay.gbr"), std::string::npos) << error;
}

}  // namespace
