// Drives the SDL2_mixer sample player through SDL's disk audio driver and reads back what it mixed.
#include "platform/audio/sdl_sample_player.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/mixer_samples.h"

namespace {

namespace fs = std::filesystem;
using audio::ChannelHandle;
using audio::SampleHandle;
using platform::SdlSamplePlayer;

constexpr int kRate = audio::kOutputFrequency;
constexpr std::size_t kOutputChannels = 2;
// How far the file may trail what the mixer has already taken in: stdio's buffer, one buffer
// being mixed and one being written.
constexpr std::size_t kLagFrames = 4096;
constexpr std::int16_t kLevel = 2000;

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "gb-audio-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
}

void WriteFile(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T>
void Append(std::vector<char>& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));  // WAV is little-endian, like this machine
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

void AppendTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<char> WavBytes(const std::vector<std::int16_t>& samples, std::uint16_t channels, std::uint32_t rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
  std::vector<char> out;
  AppendTag(out, "RIFF");
  Append<std::uint32_t>(out, 36 + dataBytes);
  AppendTag(out, "WAVE");
  AppendTag(out, "fmt ");
  Append<std::uint32_t>(out, 16);
  Append<std::uint16_t>(out, 1);  // PCM
  Append<std::uint16_t>(out, channels);
  Append<std::uint32_t>(out, rate);
  Append<std::uint32_t>(out, rate * channels * 2);
  Append<std::uint16_t>(out, static_cast<std::uint16_t>(channels * 2));
  Append<std::uint16_t>(out, 16);
  AppendTag(out, "data");
  Append<std::uint32_t>(out, dataBytes);
  for (std::int16_t sample : samples) Append(out, sample);
  return out;
}

// Stereo at one constant level: the mixer adds voices exactly, so the output level tells how many
// playbacks sound at each frame.
std::vector<char> ConstantLevelWav(std::size_t frames, std::int16_t level) {
  return WavBytes(std::vector<std::int16_t>(frames * 2, level), 2, kRate);
}

// The disk driver's output file: what the mixer produced, written out in real time, in the format
// the mixer opened.
class DiskOutput {
 public:
  explicit DiskOutput(fs::path path) : path_(std::move(path)) {}

  std::size_t Position() {
    std::error_code error;
    const auto bytes = fs::file_size(path_, error);
    const std::size_t frameBytes = BytesPerFrame();
    return error || frameBytes == 0 ? 0 : static_cast<std::size_t>(bytes) / frameBytes;
  }

  // Waits until the mixer has produced that many frames.
  bool WaitFor(std::size_t frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Position() < frame) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Both channels, interleaved, as 16-bit values: a 16-bit sound's own samples come back as they
  // are; whatever reached full scale or beyond is -32768 or 32767.
  std::vector<std::int16_t> Samples() {
    const std::vector<char> bytes = ReadFile(path_);
    const std::vector<float> mixed =
        mixer_samples::FromBytes(reinterpret_cast<const Uint8*>(bytes.data()), bytes.size(), Format());
    std::vector<std::int16_t> out(mixed.size());
    std::transform(mixed.begin(), mixed.end(), out.begin(), mixer_samples::ToSixteenBits);
    return out;
  }

  // The format is taken from the mixer while it is open and kept for reading the file after it closed.
  Uint16 Format() {
    if (format_ == 0) format_ = mixer_samples::OpenFormat();
    return format_;
  }

 private:
  std::size_t BytesPerFrame() { return kOutputChannels * SDL_AUDIO_BITSIZE(Format()) / 8; }

  fs::path path_;
  Uint16 format_ = 0;
};

std::vector<std::int16_t> LeftOf(const std::vector<std::int16_t>& stereo) {
  std::vector<std::int16_t> left(stereo.size() / kOutputChannels);
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[i * kOutputChannels];
  return left;
}

int Peak(const std::vector<std::int16_t>& left, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, left.size()); ++i) peak = std::max(peak, std::abs(int{left[i]}));
  return peak;
}

// Every frame in [from, to) at exactly that level; an empty or cut-off range is a failure of the test itself.
testing::AssertionResult LevelIs(const std::vector<std::int16_t>& left, std::size_t from, std::size_t to, int level) {
  if (from >= to || to > left.size()) {
    return testing::AssertionFailure() << "range [" << from << ", " << to << ") of " << left.size() << " frames";
  }
  for (std::size_t i = from; i < to; ++i) {
    if (left[i] != level) return testing::AssertionFailure() << "frame " << i << " is " << left[i] << ", not " << level;
  }
  return testing::AssertionSuccess();
}

// The game's sounds, loaded as the game loads them.
struct GameSound {
  const char* file;
  int maxPlaybacks;
  std::uint32_t flags;
};
constexpr GameSound kGameSounds[] = {
    {"sound/good.wav", 3, audio::kSampleOverPos},
    {"sound/bad.wav", 1, audio::kSampleOverPos},
    {"sound/bomb.wav", 1, audio::kSampleOverPos},
    {"sound/back.mp3", 1, audio::kSampleLoop},
};
enum GameSoundIndex { kGood, kBad, kBomb, kBack };

std::string GameSoundPath(const GameSound& sound) { return std::string(GB_ASSETS_DIR) + "/" + sound.file; }

// The file as the mixer decodes it for the open output: both channels, interleaved, as 16-bit values
// (see DiskOutput::Samples).
// What the mix leaves of a level, or of a sound played alone: the player mixes every sound at a
// fraction of its level (dropping the bits below it) and makes the level up after the mix.
int Mixed(int level) {
  return level / platform::SdlSamplePlayer::kMixHeadroom * platform::SdlSamplePlayer::kMixHeadroom;
}

std::vector<std::int16_t> Mixed(std::vector<std::int16_t> sound) {
  for (std::int16_t& v : sound) v = static_cast<std::int16_t>(Mixed(v));
  return sound;
}

std::vector<std::int16_t> Decoded(const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) return {};
  const std::vector<float> samples = mixer_samples::FromBytes(chunk->abuf, chunk->alen, mixer_samples::OpenFormat());
  Mix_FreeChunk(chunk);
  std::vector<std::int16_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), mixer_samples::ToSixteenBits);
  return out;
}

class SamplePlayerTest : public testing::Test {
 protected:
  SamplePlayerTest()
      : dir_(MakeTempDir()),
        driver_("SDL_AUDIODRIVER", "disk"),
        outputFile_("SDL_DISKAUDIOFILE", (dir_ / "mixed.raw").string()),
        output_(dir_ / "mixed.raw") {}
  ~SamplePlayerTest() override {
    player_.Free();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(player_.Init(audio::kDefaultOutputDevice, kRate));
  }

  std::string WriteFixture(const std::string& name, const std::vector<char>& bytes) {
    WriteFile(dir_ / name, bytes);
    return (dir_ / name).string();
  }

  SampleHandle LoadGameSound(const GameSound& sound) {
    return player_.LoadSample(GameSoundPath(sound).c_str(), sound.maxPlaybacks, sound.flags);
  }

  SampleHandle LoadLevel(std::size_t frames, int maxPlaybacks, std::uint32_t flags) {
    return player_.LoadSample(WriteFixture("level.wav", ConstantLevelWav(frames, kLevel)).c_str(), maxPlaybacks, flags);
  }

  // Plays and returns the output position the sound starts at or shortly after (within kLagFrames).
  std::size_t PlayAt(SampleHandle sample, ChannelHandle& playback) {
    const std::size_t position = output_.Position();
    playback = player_.Play(sample);
    return position;
  }

  std::vector<std::int16_t> CloseAndReadStereo() {
    output_.Format();
    player_.Free();  // closing the device flushes the file
    return output_.Samples();
  }

  std::vector<std::int16_t> CloseAndRead() { return LeftOf(CloseAndReadStereo()); }

  // Loads path (the tone fixture or a copy of it) on loop, plays it for a second and checks that
  // the output holds the tone while it plays and silence after it is stopped.
  void ExpectLoopedTone(const std::string& path) {
    const SampleHandle sample = player_.LoadSample(path.c_str(), 1, audio::kSampleLoop);
    ASSERT_NE(sample, 0u);
    ChannelHandle playback = 0;
    const std::size_t start = PlayAt(sample, playback);
    ASSERT_NE(playback, 0u);
    ASSERT_TRUE(output_.WaitFor(start + Frames(1.0)));
    EXPECT_TRUE(player_.IsActive(playback)) << "a 0.3 s tone on loop";
    const std::size_t stopped = output_.Position();
    ASSERT_TRUE(player_.Stop(sample));
    ASSERT_TRUE(output_.WaitFor(stopped + 3 * kLagFrames));

    const std::vector<std::int16_t> left = CloseAndRead();
    // The fixture is a 440 Hz sine at half of full scale; every 10 ms of it reaches near its peak.
    for (std::size_t at = start + kLagFrames + Frames(0.05); at + Frames(0.01) < stopped; at += Frames(0.1)) {
      const int peak = Peak(left, at, at + Frames(0.01));
      EXPECT_GT(peak, 12000) << "at frame " << at;
      EXPECT_LT(peak, 20000) << "at frame " << at;
    }
    EXPECT_EQ(Peak(left, stopped + kLagFrames, left.size()), 0);
  }

  fs::path dir_;
  ScopedEnv driver_;
  ScopedEnv outputFile_;
  DiskOutput output_;
  SdlSamplePlayer player_;
};

TEST_F(SamplePlayerTest, PlaysAWavOnceAtTheOutputRate) {
  const std::size_t length = Frames(0.3);
  const SampleHandle sample = LoadLevel(length, 1, audio::kSampleOverPos);
  ASSERT_NE(sample, 0u);
  ChannelHandle playback = 0;
  const std::size_t start = PlayAt(sample, playback);
  ASSERT_NE(playback, 0u);
  EXPECT_TRUE(player_.IsActive(playback));
  ASSERT_TRUE(output_.WaitFor(start + length + 2 * kLagFrames));
  EXPECT_FALSE(player_.IsActive(playback));

  const std::vector<std::int16_t> left = CloseAndRead();
  // Exactly as many frames as the file holds, at the file's level: no resampling, no repeat.
  EXPECT_EQ(std::count(left.begin(), left.end(), kLevel), static_cast<std::ptrdiff_t>(length));
  EXPECT_EQ(Peak(left, 0, left.size()), kLevel);
  EXPECT_TRUE(LevelIs(left, start + kLagFrames, start + length, kLevel));
}

TEST_F(SamplePlayerTest, FourthPlayOfAThreeVoiceSampleReplacesTheOldest) {
  const std::size_t length = Frames(1.0);
  const std::size_t gap = Frames(0.25);
  const SampleHandle sample = LoadLevel(length, 3, audio::kSampleOverPos);
  ASSERT_NE(sample, 0u);
  ChannelHandle playbacks[4] = {};
  std::size_t starts[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      ASSERT_TRUE(output_.WaitFor(starts[i - 1] + gap));
    }
    starts[i] = PlayAt(sample, playbacks[i]);
    ASSERT_NE(playbacks[i], 0u) << "play " << i;
  }
  EXPECT_FALSE(player_.IsActive(playbacks[0]));
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(player_.IsActive(playbacks[i])) << "play " << i;
  ASSERT_TRUE(output_.WaitFor(starts[3] + length + 2 * kLagFrames));

  const std::vector<std::int16_t> left = CloseAndRead();
  EXPECT_EQ(Peak(left, 0, left.size()), 3 * kLevel) << "never more than three voices";
  EXPECT_TRUE(LevelIs(left, starts[2] + kLagFrames, starts[3], 3 * kLevel));
  // The fourth took the first one's place: still three voices until the second one ends.
  EXPECT_TRUE(LevelIs(left, starts[3] + kLagFrames, starts[1] + length, 3 * kLevel));
  EXPECT_TRUE(LevelIs(left, starts[1] + length + kLagFrames, starts[2] + length, 2 * kLevel));
  EXPECT_TRUE(LevelIs(left, starts[2] + length + kLagFrames, starts[3] + length, kLevel));
  EXPECT_EQ(Peak(left, starts[3] + length + kLagFrames, left.size()), 0);
}

TEST_F(SamplePlayerTest, OneVoiceSampleRestartsWhenPlayedAgain) {
  const std::size_t length = Frames(0.5);
  const SampleHandle sample = LoadLevel(length, 1, audio::kSampleOverPos);
  ChannelHandle first = 0;
  ChannelHandle second = 0;
  const std::size_t firstStart = PlayAt(sample, first);
  ASSERT_TRUE(output_.WaitFor(firstStart + Frames(0.25)));
  const std::size_t secondStart = PlayAt(sample, second);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_FALSE(player_.IsActive(first));
  EXPECT_TRUE(player_.IsActive(second));
  ASSERT_TRUE(output_.WaitFor(secondStart + length + 2 * kLagFrames));

  const std::vector<std::int16_t> left = CloseAndRead();
  EXPECT_EQ(Peak(left, 0, left.size()), kLevel) << "the restart must not overlap the first playback";
  EXPECT_TRUE(LevelIs(left, firstStart + kLagFrames, secondStart + length, kLevel));
  EXPECT_EQ(Peak(left, secondStart + length + kLagFrames, left.size()), 0);
}

TEST_F(SamplePlayerTest, LoopPlaysPastItsLengthUntilStopped) {
  const std::size_t length = Frames(0.1);
  const SampleHandle sample = LoadLevel(length, 1, audio::kSampleLoop);
  ChannelHandle playback = 0;
  const std::size_t start = PlayAt(sample, playback);
  ASSERT_NE(playback, 0u);
  ASSERT_TRUE(output_.WaitFor(start + 10 * length));
  EXPECT_TRUE(player_.IsActive(playback));
  // Without the replace flag a sample at its limit refuses a new play; the game stops the loop first.
  EXPECT_EQ(player_.Play(sample), 0u);
  const std::size_t stopped = output_.Position();
  EXPECT_TRUE(player_.Stop(sample));
  EXPECT_FALSE(player_.IsActive(playback));
  ASSERT_TRUE(output_.WaitFor(stopped + 3 * kLagFrames));

  const std::vector<std::int16_t> left = CloseAndRead();
  EXPECT_TRUE(LevelIs(left, start + kLagFrames, stopped, kLevel)) << "the loop must join without a gap";
  EXPECT_EQ(Peak(left, stopped + kLagFrames, left.size()), 0);
}

TEST_F(SamplePlayerTest, StopSilencesEveryPlaybackOfThatSampleOnly) {
  const SampleHandle stopped = LoadLevel(Frames(2.0), 3, audio::kSampleOverPos);
  const SampleHandle other =
      player_.LoadSample(WriteFixture("other.wav", ConstantLevelWav(Frames(2.0), 7)).c_str(), 1, 0);
  ASSERT_NE(stopped, 0u);
  ASSERT_NE(other, 0u);
  const std::size_t start = output_.Position();
  std::vector<ChannelHandle> playbacks;
  for (int i = 0; i < 3; ++i) playbacks.push_back(player_.Play(stopped));
  const ChannelHandle otherPlayback = player_.Play(other);
  ASSERT_TRUE(output_.WaitFor(start + 3 * kLagFrames));
  const std::size_t stopAt = output_.Position();
  EXPECT_TRUE(player_.Stop(stopped));
  for (ChannelHandle playback : playbacks) EXPECT_FALSE(player_.IsActive(playback));
  EXPECT_TRUE(player_.IsActive(otherPlayback));
  EXPECT_TRUE(player_.Stop(stopped)) << "stopping a silent sample still succeeds";
  ASSERT_TRUE(output_.WaitFor(stopAt + 3 * kLagFrames));

  const std::vector<std::int16_t> left = CloseAndRead();
  EXPECT_TRUE(LevelIs(left, start + kLagFrames, stopAt, 3 * Mixed(kLevel) + Mixed(7)));
  EXPECT_TRUE(LevelIs(left, stopAt + kLagFrames, stopAt + 2 * kLagFrames, Mixed(7)));
}

// The volume scales everything played, with the level made up after the mix as ever; 0 is silence.
TEST_F(SamplePlayerTest, TheVolumeScalesTheWholeOutput) {
  const SampleHandle sample = LoadLevel(Frames(2.0), 1, audio::kSampleOverPos);
  ASSERT_NE(sample, 0u);
  player_.SetVolume(50);
  const std::size_t start = output_.Position();
  ASSERT_NE(player_.Play(sample), 0u);
  ASSERT_TRUE(output_.WaitFor(start + 3 * kLagFrames));
  const std::size_t silencedAt = output_.Position();
  player_.SetVolume(0);
  ASSERT_TRUE(output_.WaitFor(silencedAt + 3 * kLagFrames));

  const std::vector<std::int16_t> left = CloseAndRead();
  const int half = Peak(left, start + kLagFrames, silencedAt);
  EXPECT_GE(half, Mixed(kLevel) / 2 - SdlSamplePlayer::kMixHeadroom);
  EXPECT_LE(half, Mixed(kLevel) / 2 + SdlSamplePlayer::kMixHeadroom);
  EXPECT_EQ(Peak(left, silencedAt + kLagFrames, silencedAt + 2 * kLagFrames), 0);
}

std::string ToneFixture() { return std::string(GB_SOURCE_DIR) + "/tests/platform/audio/fixtures/tone.mp3"; }

TEST_F(SamplePlayerTest, PlaysAnMp3) { ExpectLoopedTone(ToneFixture()); }

TEST_F(SamplePlayerTest, RejectsFilesThatAreNotSound) {
  std::vector<char> truncated = ConstantLevelWav(Frames(1.0), kLevel);
  truncated.resize(44 + 1000);
  std::vector<char> noChannels = ConstantLevelWav(100, kLevel);
  noChannels[22] = 0;
  std::vector<char> noise(4096);
  std::uint32_t seed = 12345;
  for (char& byte : noise) byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  const std::vector<char> mp3 = ReadFile(ToneFixture());
  ASSERT_GT(mp3.size(), 100u);

  struct Case {
    const char* name;
    std::optional<std::vector<char>> bytes;  // none: the file does not exist
  };
  const std::string text = "this is not a sound\n";
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", std::vector<char>{}},
      {"text", std::vector<char>(text.begin(), text.end())},
      {"noise", noise},
      {"wav cut off in its data", truncated},
      {"wav cut off before its data", std::vector<char>(truncated.begin(), truncated.begin() + 36)},
      {"wav without a frame", WavBytes({}, 2, kRate)},
      {"wav with no channels", noChannels},
      {"mp3 cut off in its first frame", std::vector<char>(mp3.begin(), mp3.begin() + 100)},
  };
  for (const Case& c : cases) {
    const std::string path = (dir_ / "bad.sound").string();
    fs::remove(path);
    if (c.bytes) WriteFile(path, *c.bytes);
    EXPECT_EQ(player_.LoadSample(path.c_str(), 1, 0), 0u) << c.name;
  }
  EXPECT_EQ(player_.LoadSample(dir_.c_str(), 1, 0), 0u) << "a directory";
  EXPECT_EQ(player_.LoadSample(nullptr, 1, 0), 0u);
  const std::string good = WriteFixture("good.wav", ConstantLevelWav(100, kLevel));
  EXPECT_EQ(player_.LoadSample(good.c_str(), 0, 0), 0u) << "no playback allowed";
  EXPECT_NE(player_.LoadSample(good.c_str(), 1, 0), 0u) << "the player still works";
}

TEST_F(SamplePlayerTest, PlayAndStopFailWithoutALoadedSampleOrAnOpenDevice) {
  const SampleHandle sample = LoadLevel(100, 1, 0);
  ASSERT_NE(sample, 0u);
  EXPECT_EQ(player_.Play(0), 0u);
  EXPECT_EQ(player_.Play(sample + 1), 0u);
  EXPECT_FALSE(player_.Stop(0));
  EXPECT_FALSE(player_.Stop(sample + 1));
  player_.Free();
  EXPECT_EQ(player_.Play(sample), 0u);
  EXPECT_FALSE(player_.Stop(sample));
  EXPECT_EQ(player_.LoadSample(WriteFixture("after.wav", ConstantLevelWav(100, kLevel)).c_str(), 1, 0), 0u);
  player_.Free();  // a second Free does nothing
}

// The shipped sounds, played as the game loads them, one after another: the output must hold each
// one sample for sample where it started, and nothing anywhere else.
TEST_F(SamplePlayerTest, PlaysTheGameSoundsWhereTheyBelong) {
  struct Played {
    std::vector<std::int16_t> expected;  // the decoded sound's left channel in the output format
    std::size_t requestedAt = 0;
    std::size_t endedBy = 0;  // the output position once it had ended or been stopped
    bool stopped = false;
  };
  std::vector<Played> played;
  for (const GameSound& sound : kGameSounds) {
    const SampleHandle sample = LoadGameSound(sound);
    ASSERT_NE(sample, 0u) << sound.file;
    const std::vector<std::int16_t> decoded = Mixed(Decoded(GameSoundPath(sound)));
    ASSERT_FALSE(decoded.empty()) << sound.file;
    Played entry;
    for (std::size_t i = 0; i < decoded.size(); i += kOutputChannels) entry.expected.push_back(decoded[i]);

    ChannelHandle playback = 0;
    entry.requestedAt = PlayAt(sample, playback);
    ASSERT_NE(playback, 0u) << sound.file;
    if ((sound.flags & audio::kSampleLoop) != 0) {
      ASSERT_TRUE(output_.WaitFor(entry.requestedAt + Frames(0.6)));
      ASSERT_TRUE(player_.Stop(sample));
      entry.stopped = true;
    } else {
      ASSERT_TRUE(output_.WaitFor(entry.requestedAt + entry.expected.size()));
      while (player_.IsActive(playback)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    entry.endedBy = output_.Position();
    played.push_back(std::move(entry));
    ASSERT_TRUE(output_.WaitFor(output_.Position() + 3 * kLagFrames));
  }

  const std::vector<std::int16_t> left = CloseAndRead();
  std::size_t silentFrom = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(kGameSounds[i].file);
    const Played& entry = played[i];
    const auto firstSound = std::find_if(entry.expected.begin(), entry.expected.end(), [](std::int16_t v) { return v != 0; });
    ASSERT_NE(firstSound, entry.expected.end());
    const auto lead = static_cast<std::size_t>(firstSound - entry.expected.begin());
    const auto heard = std::find_if(left.begin() + static_cast<std::ptrdiff_t>(entry.requestedAt), left.end(),
                                    [](std::int16_t v) { return v != 0; });
    ASSERT_NE(heard, left.end());
    const std::size_t start = static_cast<std::size_t>(heard - left.begin()) - lead;
    EXPECT_LE(start, entry.requestedAt + kLagFrames) << "started late";
    EXPECT_EQ(Peak(left, silentFrom, start), 0) << "sound before it was played";
    const std::size_t length = entry.stopped ? entry.endedBy - start : entry.expected.size();
    ASSERT_LE(length, entry.expected.size());
    ASSERT_LE(start + length, left.size());
    EXPECT_TRUE(std::equal(entry.expected.begin(), entry.expected.begin() + static_cast<std::ptrdiff_t>(length),
                           left.begin() + static_cast<std::ptrdiff_t>(start)))
        << "the output is not the sound itself";
    silentFrom = entry.stopped ? entry.endedBy + kLagFrames : start + length;
  }
  EXPECT_EQ(Peak(left, silentFrom, left.size()), 0) << "sound after the last one ended";
}

// Holds off the mixer's thread, so that everything played meanwhile starts on the same frame. SDL
// numbers the devices it opens from 2 (1 is kept for its old single-device calls), and the mixer's
// is the only one open in these tests.
class MixerLock {
 public:
  static constexpr SDL_AudioDeviceID kMixerDevice = 2;
  MixerLock() { SDL_LockAudioDevice(kMixerDevice); }
  ~MixerLock() { SDL_UnlockAudioDevice(kMixerDevice); }
  MixerLock(const MixerLock&) = delete;
  MixerLock& operator=(const MixerLock&) = delete;
};

// Where in [from, to) the loop, started at that frame, is the whole of stereo over [checkFrom,
// checkTo); none when it is nowhere.
std::optional<std::size_t> LoopStartMatching(const std::vector<std::int16_t>& stereo, const std::vector<std::int16_t>& loop,
                                             std::size_t from, std::size_t to, std::size_t checkFrom, std::size_t checkTo) {
  const std::size_t loopFrames = loop.size() / kOutputChannels;
  if (loopFrames == 0 || checkTo * kOutputChannels > stereo.size()) return std::nullopt;
  for (std::size_t start = from; start < std::min(to, checkFrom); ++start) {
    bool same = true;
    for (std::size_t frame = checkFrom; frame < checkTo && same; ++frame) {
      const std::size_t at = (frame - start) % loopFrames;
      for (std::size_t c = 0; c < kOutputChannels && same; ++c) {
        same = stereo[frame * kOutputChannels + c] == loop[at * kOutputChannels + c];
      }
    }
    if (same) return start;
  }
  return std::nullopt;
}

// The loudest the match gets: the loop with three ball hits, a collision and a bomb all starting on
// one frame, which adds up to about three times full scale. No sample may reach full scale, the
// pile-up must still sound loud, and once it is over the loop must play exactly as it does alone.
TEST_F(SamplePlayerTest, TheLoudestPileUpOfTheGameSoundsStaysBelowFullScale) {
  std::vector<SampleHandle> samples;
  for (const GameSound& sound : kGameSounds) {
    samples.push_back(LoadGameSound(sound));
    ASSERT_NE(samples.back(), 0u) << sound.file;
  }
  const std::vector<std::int16_t> loop = Mixed(Decoded(GameSoundPath(kGameSounds[kBack])));
  const std::size_t bombFrames = Decoded(GameSoundPath(kGameSounds[kBomb])).size() / kOutputChannels;
  ASSERT_GT(bombFrames, 0u);
  ASSERT_EQ(SDL_GetAudioDeviceStatus(MixerLock::kMixerDevice), SDL_AUDIO_PLAYING) << "not the mixer's device";
  std::size_t requestedAt = 0;
  {
    const MixerLock together;
    requestedAt = output_.Position();
    for (const GameSoundIndex sound : {kBack, kGood, kGood, kGood, kBad, kBomb}) {
      ASSERT_NE(player_.Play(samples[sound]), 0u) << kGameSounds[sound].file;
    }
  }
  // The bomb is the longest effect; half a second after it the output is the loop's alone.
  const std::size_t quietFrom = requestedAt + kLagFrames + bombFrames + Frames(0.5);
  const std::size_t quietTo = quietFrom + Frames(0.25);
  ASSERT_TRUE(output_.WaitFor(quietTo + kLagFrames));

  const std::vector<std::int16_t> stereo = CloseAndReadStereo();
  const auto atFullScale = std::count_if(stereo.begin(), stereo.end(), [](std::int16_t v) { return v <= -32767 || v == 32767; });
  const auto loudest = std::max_element(stereo.begin(), stereo.end(), [](std::int16_t a, std::int16_t b) {
    return std::abs(int{a}) < std::abs(int{b});
  });
  ASSERT_NE(loudest, stereo.end());
  EXPECT_EQ(atFullScale, 0) << "samples at full scale; the loudest is " << *loudest;
  EXPECT_GT(std::abs(int{*loudest}), 29204) << "the pile-up is turned down to under -1 dBFS";
  const std::optional<std::size_t> loopStart =
      LoopStartMatching(stereo, loop, requestedAt, requestedAt + kLagFrames + 1, quietFrom, quietTo);
  EXPECT_TRUE(loopStart.has_value()) << "after the effects the loop does not sound as it does alone";
}

// The game's way: the output opened and the files loading on a worker before Init asks for them.
class PreparedSamplePlayerTest : public SamplePlayerTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    tone_ = WriteFixture("tone.mp3", ReadFile(ToneFixture()));
    level_ = WriteFixture("level.wav", ConstantLevelWav(100, kLevel));
    other_ = WriteFixture("other.wav", ConstantLevelWav(200, kLevel));
    const char* files[] = {tone_.c_str(), level_.c_str(), other_.c_str(), nullptr};
    player_.Prepare(audio::kDefaultOutputDevice, kRate, files);
  }

  std::string tone_;
  std::string level_;
  std::string other_;
};

TEST_F(PreparedSamplePlayerTest, PlaysTheMp3LoadedAhead) {
  ASSERT_TRUE(player_.Init(audio::kDefaultOutputDevice, kRate));
  ExpectLoopedTone(tone_);
}

// What was loaded ahead is only used while the file is still the one loaded.
TEST_F(PreparedSamplePlayerTest, FilesChangedOrGoneSinceTheyLoadedAreTakenAsTheyAreNow) {
  ASSERT_TRUE(player_.Init(audio::kDefaultOutputDevice, kRate));
  ASSERT_NE(player_.LoadSample(level_.c_str(), 1, 0), 0u);  // by now the worker is done
  WriteFixture("other.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
  fs::remove(tone_);
  EXPECT_EQ(player_.LoadSample(other_.c_str(), 1, 0), 0u) << "a file that is no sound any more";
  EXPECT_EQ(player_.LoadSample(tone_.c_str(), 1, 0), 0u) << "a file that is gone";
  EXPECT_NE(player_.LoadSample(level_.c_str(), 1, 0), 0u) << "the same file again, loaded anew";
}

// Init for another output than the one prepared gets what it asked for, and the files still load.
TEST_F(PreparedSamplePlayerTest, InitForAnotherRateOpensThatRate) {
  constexpr int kOtherRate = 22050;
  ASSERT_TRUE(player_.Init(audio::kDefaultOutputDevice, kOtherRate));
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  EXPECT_EQ(frequency, kOtherRate);
  EXPECT_NE(player_.LoadSample(level_.c_str(), 1, 0), 0u);
  EXPECT_FALSE(player_.Init(audio::kDefaultOutputDevice, kRate)) << "already open";
}

// Prepared and never used, as when the game stops before it loads its sounds: Free closes it all.
TEST_F(PreparedSamplePlayerTest, FreeWithoutInitClosesTheOutput) {
  player_.Free();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(player_.LoadSample(level_.c_str(), 1, 0), 0u);
  ASSERT_TRUE(player_.Init(audio::kDefaultOutputDevice, kRate)) << "a fresh start opens again";
  EXPECT_NE(player_.LoadSample(level_.c_str(), 1, 0), 0u);
}

TEST(SamplePlayerInit, FailsCleanlyWhenNoOutputCanOpen) {
  const fs::path dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());
  const std::string wav = (dir / "level.wav").string();
  WriteFile(wav, ConstantLevelWav(100, kLevel));
  struct Case {
    const char* driver;
    std::string file;
  };
  const Case cases[] = {
      {"disk", (dir / "no-such-folder" / "mixed.raw").string()},  // the driver starts, the device cannot open
      {"no-such-driver", (dir / "mixed.raw").string()},
  };
  for (const Case& c : cases) {
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    ScopedEnv file("SDL_DISKAUDIOFILE", c.file);
    for (const bool prepared : {false, true}) {
      SCOPED_TRACE(prepared ? "prepared first" : "not prepared");
      SdlSamplePlayer player;
      const char* files[] = {wav.c_str(), nullptr};
      if (prepared) player.Prepare(audio::kDefaultOutputDevice, kRate, files);
      EXPECT_FALSE(player.Init(audio::kDefaultOutputDevice, kRate)) << c.driver;
      EXPECT_EQ(player.LoadSample(wav.c_str(), 1, 0), 0u) << c.driver;
      EXPECT_EQ(player.Play(1), 0u) << c.driver;
      EXPECT_FALSE(player.Stop(1)) << c.driver;
      player.Free();
    }
  }
  // Nothing was left half open: a working output opens right after.
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", (dir / "mixed.raw").string());
  SdlSamplePlayer player;
  EXPECT_TRUE(player.Init(audio::kDefaultOutputDevice, kRate));
  EXPECT_FALSE(player.Init(audio::kDefaultOutputDevice, kRate)) << "already open";
  player.Free();
  fs::remove_all(dir);
}

}  // namespace
