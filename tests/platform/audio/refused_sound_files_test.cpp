// Sound files the mixer must never be given: a FIFO, a link to a device, a header that claims
// gigabytes, a sound too long to keep. Each is refused at once, loaded directly or ahead on the
// worker, with a line naming the file and why; the game reports it as it reports a missing file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/sound_board.h"
#include "platform/audio/sdl_sample_player.h"
#include "report/process_messages.h"
#include "scoped_current_path.h"
#include "support/dummy_audio_driver.h"
#include "support/released_fifo.h"
#include "support/wave_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotRegular = "not a regular file (a FIFO, socket or device is never read)";

void WriteFile(const fs::path& path, const wave_bytes::Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class RefusedSoundFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gb-refused-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directory(dir_ / "sound");
    fifo_.emplace((dir_ / "fifo.wav").string());
    ASSERT_TRUE(fifo_->Made());
  }
  void TearDown() override {
    fifo_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  struct Refused {
    std::string path;
    std::string why;
  };
  // The refused files, each made in the folder; paths as the player is given them.
  std::vector<Refused> MakeRefusedFiles() const {
    fs::create_symlink("/dev/zero", dir_ / "zero.mp3");
    fs::copy_file(std::string(GB_SOURCE_DIR) + "/tests/fuzz/corpus/sample/wav-data-chunk-claims-3.7-GB", dir_ / "claims.wav");
    WriteFile(dir_ / "slow.wav", wave_bytes::Wave(1, 1, 1, 8, 800));  // 800 s at 1 Hz
    const std::string d = dir_.string() + "/";
    return {
        {fifo_->Path(), kNotRegular},
        {d + "zero.mp3", kNotRegular},
        {d + "claims.wav", "its 'data' chunk claims 3772113184 bytes, but the file holds only 436 after it"},
        {d + "slow.wav", "may decode to as much as 141120000 bytes, more than the 67108864 a sound may take"},
    };
  }

  const DummyAudioDriver driver_;
  fs::path dir_;
  std::optional<ReleasedFifo> fifo_;
};

TEST_F(RefusedSoundFilesTest, EachIsRefusedAtOnceWithALineNamingTheFileAndWhy) {
  const std::vector<Refused> refused = MakeRefusedFiles();
  const std::string good = (dir_ / "good.wav").string();
  WriteFile(good, wave_bytes::Wave(1, 2, audio::kOutputFrequency, 16, 400));
  for (const bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "loaded ahead on the worker" : "loaded when asked for");
    const bool ended = fifo_->EndsWithin(std::chrono::seconds(10), [&] {
      platform::SdlSamplePlayer player;
      std::vector<const char*> files;
      for (const Refused& file : refused) files.push_back(file.path.c_str());
      files.push_back(nullptr);
      if (prepared) player.Prepare(audio::kDefaultOutputDevice, audio::kOutputFrequency, files.data());
      ASSERT_TRUE(player.Init(audio::kDefaultOutputDevice, audio::kOutputFrequency));
      for (const Refused& file : refused) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(player.LoadSample(file.path.c_str(), 1, 0), 0u) << file.path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "gridbrawl: sound not loaded: " + file.path + ": " + file.why + "\n");
      }
      EXPECT_NE(player.LoadSample(good.c_str(), 1, 0), 0u) << "the player still loads a sound";
    });
    EXPECT_TRUE(ended) << "a load waited on the FIFO";
  }
}

// What the player sees when the game starts: the same box as for a missing file, in the same place
// among the reports, and the other sounds still load.
TEST_F(RefusedSoundFilesTest, TheGameReportsARefusedFileAsItReportsAMissingOne) {
  const std::vector<Refused> refused = MakeRefusedFiles();
  for (const char* name : {"good.wav", "bad.wav", "bomb.wav"}) {
    fs::create_symlink(std::string(GB_ASSETS_DIR) + "/sound/" + name, dir_ / "sound" / name);
  }
  const sim::ScopedCurrentPath inFolder(dir_);
  auto startSound = [](std::vector<report::Message>& messages) {
    report::RecordingMessageSink sink;
    const report::ScopedMessageSink scope(&sink);
    platform::SdlSamplePlayer player;
    SoundBoard sounds(&player, sink);
    EXPECT_FALSE(sounds.Init());
    EXPECT_NE(sounds.Handle(SoundBoard::kGood), 0u) << "the other sounds load";
    messages = sink.messages;
  };
  std::vector<report::Message> missing;
  startSound(missing);
  ASSERT_FALSE(missing.empty());
  for (const Refused& file : refused) {
    SCOPED_TRACE(file.path);
    fs::create_symlink(file.path, dir_ / "sound" / "back.mp3");
    std::vector<report::Message> messages;
    EXPECT_TRUE(fifo_->EndsWithin(std::chrono::seconds(10), [&] { startSound(messages); })) << "waited on the FIFO";
    ASSERT_EQ(messages.size(), missing.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
      EXPECT_EQ(messages[i].caption, missing[i].caption);
      EXPECT_EQ(messages[i].text, missing[i].text);
    }
    fs::remove(dir_ / "sound" / "back.mp3");
  }
}

}  // namespace
