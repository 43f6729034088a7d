// Checks the shipped sounds: each loads in the game's sample player, has its length, is heard and never clips.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/sample_player.h"
#include "platform/audio/peak_limiter.h"
#include "platform/audio/sdl_sample_player.h"
#include "support/mixer_samples.h"

namespace {

constexpr int kRate = 44100;
const double kPeakLimit = std::pow(10.0, -1.0 / 20.0);  // -1 dBFS

std::string AssetPath(const std::string& name) { return std::string(GB_ASSETS_DIR) + "/" + name; }

// Decoded sound: interleaved samples scaled to [-1, 1].
struct Pcm {
  int rate = 0;
  int channels = 0;
  std::vector<double> samples;

  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};

std::uint32_t ReadLe(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// Reads a 16-bit PCM WAV; on any other layout the result has no samples and `error` says why.
Pcm ReadPcmWav(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Pcm pcm;
  if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
    error = "not a RIFF WAVE file";
    return pcm;
  }
  int bits = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
    const std::size_t size = ReadLe(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) {
      error = "chunk " + id + " runs past the end of the file";
      return Pcm{};
    }
    if (id == "fmt " && size >= 16) {
      if (ReadLe(bytes, body, 2) != 1) error = "not PCM";
      pcm.channels = static_cast<int>(ReadLe(bytes, body + 2, 2));
      pcm.rate = static_cast<int>(ReadLe(bytes, body + 4, 4));
      bits = static_cast<int>(ReadLe(bytes, body + 14, 2));
    } else if (id == "data" && bits == 16) {
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        pcm.samples.push_back(static_cast<std::int16_t>(ReadLe(bytes, body + i, 2)) / 32768.0);
      }
    }
    at = body + size + (size & 1u);
  }
  if (bits != 16) error = "not 16-bit samples";
  if (!error.empty()) pcm.samples.clear();
  return pcm;
}

double Peak(const Pcm& pcm) {
  double peak = 0.0;
  for (double s : pcm.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }

double Rms(const Pcm& pcm, std::size_t firstFrame, std::size_t frames) {
  const auto channels = static_cast<std::size_t>(pcm.channels);
  const std::size_t begin = firstFrame * channels;
  const std::size_t end = std::min(pcm.samples.size(), (firstFrame + frames) * channels);
  if (end <= begin) return 0.0;
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += pcm.samples[i] * pcm.samples[i];
  return std::sqrt(sum / static_cast<double>(end - begin));
}

// Loudness as a listener meets it: the loudest 50 ms stretch.
double LoudestWindowRms(const Pcm& pcm) {
  const std::size_t window = kRate / 20;
  double loudest = 0.0;
  for (std::size_t frame = 0; frame + window <= pcm.Frames(); frame += window / 2) {
    loudest = std::max(loudest, Rms(pcm, frame, window));
  }
  return loudest;
}

// Channel 0 only, as a plain sequence, for edge and seam checks.
std::vector<double> FirstChannel(const Pcm& pcm) {
  std::vector<double> out;
  for (std::size_t i = 0; i < pcm.samples.size(); i += static_cast<std::size_t>(pcm.channels)) out.push_back(pcm.samples[i]);
  return out;
}

// The loudest moment of an effect played over the loop, started on each beat (the loop's kick falls on
// the beat, 120 a minute); a mono effect sounds in both channels, as the mixer plays it.
double PeakOverLoop(const Pcm& effect, const Pcm& loop) {
  const auto loopChannels = static_cast<std::size_t>(loop.channels);
  const auto effectChannels = static_cast<std::size_t>(effect.channels);
  double peak = 0.0;
  for (std::size_t start = 0; start + effect.Frames() <= loop.Frames(); start += kRate / 2) {
    for (std::size_t i = 0; i < effect.Frames(); ++i) {
      for (std::size_t c = 0; c < loopChannels; ++c) {
        const double e = effect.samples[i * effectChannels + std::min(c, effectChannels - 1)];
        peak = std::max(peak, std::fabs(loop.samples[(start + i) * loopChannels + c] + e));
      }
    }
  }
  return peak;
}

// The frame where the sound pushes hardest one way in one channel (a mono sound sounds in both).
std::size_t LoudestFrame(const Pcm& pcm, std::size_t channel, double sign) {
  const auto channels = static_cast<std::size_t>(pcm.channels);
  const std::size_t c = std::min(channel, channels - 1);
  std::size_t loudest = 0;
  for (std::size_t frame = 0; frame < pcm.Frames(); ++frame) {
    if (sign * pcm.samples[frame * channels + c] > sign * pcm.samples[loudest * channels + c]) loudest = frame;
  }
  return loudest;
}

// The sounds started so that their loudest frames in that channel and direction fall together, on
// the loop's; stereo, interleaved. The loop plays under the whole stretch.
std::vector<float> LinedUpAtTheirLoudest(const std::vector<const Pcm*>& effects, const Pcm& loop, std::size_t channel,
                                         double sign) {
  std::size_t before = 0;
  std::size_t after = 0;
  for (const Pcm* effect : effects) {
    const std::size_t loudest = LoudestFrame(*effect, channel, sign);
    before = std::max(before, loudest);
    after = std::max(after, effect->Frames() - loudest);
  }
  const std::size_t loopStart = LoudestFrame(loop, channel, sign) + loop.Frames() - before;
  std::vector<float> out(2 * (before + after));
  for (std::size_t frame = 0; frame < before + after; ++frame) {
    for (std::size_t c = 0; c < 2; ++c) {
      out[frame * 2 + c] = static_cast<float>(loop.samples[((loopStart + frame) % loop.Frames()) * 2 + c]);
    }
  }
  for (const Pcm* effect : effects) {
    const auto channels = static_cast<std::size_t>(effect->channels);
    const std::size_t start = before - LoudestFrame(*effect, channel, sign);
    for (std::size_t frame = 0; frame < effect->Frames(); ++frame) {
      for (std::size_t c = 0; c < 2; ++c) {
        out[(start + frame) * 2 + c] += static_cast<float>(effect->samples[frame * channels + std::min(c, channels - 1)]);
      }
    }
  }
  return out;
}

double Peak(const std::vector<float>& samples) {
  double peak = 0.0;
  for (float s : samples) peak = std::max(peak, std::fabs(double{s}));
  return peak;
}

struct EffectCase {
  const char* file;
  double minSeconds;
  double maxSeconds;
  int maxPlaybacks;
};

const EffectCase kEffects[] = {
    {"sound/good.wav", 0.05, 0.3, 3},
    {"sound/bad.wav", 0.1, 0.5, 1},
    {"sound/bomb.wav", 0.8, 2.0, 1},
};

class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Only decoding matters here, so no sound card is needed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(player_.Init(audio::kDefaultOutputDevice, audio::kOutputFrequency)) << SDL_GetError();
  }
  // The other suites of this binary choose their own driver.
  static void TearDownTestSuite() {
    player_.Free();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }

  // The loop as the game's mixer decodes it, decoded once for the tests that need it.
  static const Pcm& Loop() {
    static const Pcm loop = DecodeWithMixer(AssetPath("sound/back.mp3"));
    return loop;
  }

  // In the output format the player opened.
  static Pcm DecodeWithMixer(const std::string& path) {
    Pcm pcm;
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return pcm;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) return pcm;
    pcm.rate = rate;
    pcm.channels = channels;
    const std::vector<float> samples = mixer_samples::FromBytes(chunk->abuf, chunk->alen, format);
    pcm.samples.assign(samples.begin(), samples.end());
    Mix_FreeChunk(chunk);
    return pcm;
  }

  static platform::SdlSamplePlayer player_;
};

platform::SdlSamplePlayer SoundFiles::player_;

TEST_F(SoundFiles, EffectsLoadInThePlayerAndAreShortLoudAndUnclipped) {
  for (const EffectCase& effect : kEffects) {
    SCOPED_TRACE(effect.file);
    const std::string path = AssetPath(effect.file);
    EXPECT_NE(player_.LoadSample(path.c_str(), effect.maxPlaybacks, audio::kSampleOverPos), 0u);

    std::string error;
    const Pcm pcm = ReadPcmWav(path, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(pcm.rate, kRate);
    EXPECT_GT(pcm.Seconds(), effect.minSeconds);
    EXPECT_LT(pcm.Seconds(), effect.maxSeconds);
    EXPECT_LT(Peak(pcm), kPeakLimit) << Db(Peak(pcm)) << " dBFS";
    EXPECT_GT(Db(LoudestWindowRms(pcm)), -20.0);
    // Starting and ending at rest: no click when the sound starts, restarts or is cut.
    const std::vector<double> wave = FirstChannel(pcm);
    EXPECT_LT(std::fabs(wave.front()), 0.01);
    EXPECT_LT(std::fabs(wave.back()), 0.01);
  }
}

TEST_F(SoundFiles, BackgroundLoopIsLongQuietAndSeamless) {
  const std::string path = AssetPath("sound/back.mp3");
  EXPECT_NE(player_.LoadSample(path.c_str(), 1, audio::kSampleLoop), 0u);

  // The MP3's first frame header names 44.1 kHz (MPEG-1, sample-rate index 0).
  std::ifstream file(path, std::ios::binary);
  unsigned char header[3] = {};
  file.read(reinterpret_cast<char*>(header), 3);
  ASSERT_EQ(header[0], 0xFF);
  EXPECT_EQ(header[1] & 0xF8, 0xF8) << "not MPEG-1 layer 3";
  EXPECT_EQ((header[2] >> 2) & 0x3, 0) << "not 44.1 kHz";

  const Pcm& loop = Loop();
  ASSERT_EQ(loop.rate, kRate);
  EXPECT_GE(loop.Seconds(), 30.0);
  EXPECT_LT(Peak(loop), kPeakLimit) << Db(Peak(loop)) << " dBFS";

  // A gap at the seam would be silence at one end; a click, a jump from the last sample to the first
  // that is larger than the music's own steps.
  const std::size_t edge = kRate / 10;
  EXPECT_GT(Db(Rms(loop, 0, edge)), -40.0);
  EXPECT_GT(Db(Rms(loop, loop.Frames() - edge, edge)), -40.0);
  const std::vector<double> wave = FirstChannel(loop);
  std::vector<double> steps;
  for (std::size_t i = 1; i < wave.size(); ++i) steps.push_back(std::fabs(wave[i] - wave[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
  EXPECT_LE(std::fabs(wave.front() - wave.back()), steps[steps.size() * 99 / 100]);

  // Under every effect by a clear margin.
  const double loopLoudness = Db(LoudestWindowRms(loop));
  EXPECT_GT(loopLoudness, -35.0);
  for (const EffectCase& effect : kEffects) {
    std::string error;
    const Pcm pcm = ReadPcmWav(AssetPath(effect.file), error);
    EXPECT_LT(loopLoudness, Db(LoudestWindowRms(pcm)) - 4.0) << effect.file;
  }
}

TEST_F(SoundFiles, AnEffectOverTheLoopStillStaysBelowMinusOneDb) {
  const Pcm& loop = Loop();
  ASSERT_GT(loop.Frames(), 0u);
  for (const EffectCase& effect : kEffects) {
    std::string error;
    const Pcm pcm = ReadPcmWav(AssetPath(effect.file), error);
    ASSERT_TRUE(error.empty()) << effect.file << ": " << error;
    const double peak = PeakOverLoop(pcm, loop);
    EXPECT_LT(peak, kPeakLimit) << effect.file << " reaches " << Db(peak) << " dBFS";
  }
}

// The worst the match can make: everything that may sound at once (the loop, three ball hits, a
// collision and a bomb) lined up at the loudest instant of each, pushing the same way. Together they
// go far past full scale; after the mixer's limiter nothing reaches it.
TEST_F(SoundFiles, EverySoundAtItsLoudestInstantStaysUnderFullScaleAfterTheLimiter) {
  const Pcm& loop = Loop();
  ASSERT_EQ(loop.channels, 2);
  std::vector<Pcm> effects;
  for (const EffectCase& effect : kEffects) {
    std::string error;
    const Pcm pcm = ReadPcmWav(AssetPath(effect.file), error);
    ASSERT_TRUE(error.empty()) << effect.file << ": " << error;
    effects.insert(effects.end(), static_cast<std::size_t>(effect.maxPlaybacks), pcm);
  }
  std::vector<const Pcm*> atOnce;
  for (const Pcm& effect : effects) atOnce.push_back(&effect);
  for (const std::size_t channel : {0u, 1u}) {
    for (const double sign : {1.0, -1.0}) {
      SCOPED_TRACE(std::string(channel == 0 ? "left" : "right") + (sign > 0 ? ", upwards" : ", downwards"));
      std::vector<float> mix = LinedUpAtTheirLoudest(atOnce, loop, channel, sign);
      EXPECT_GT(Db(Peak(mix)), 9.0) << "the sum the limiter is there for";
      platform::PeakLimiter limiter;
      limiter.Reset(kRate);
      limiter.Process(mix.data(), mix.size() / 2, 2);
      EXPECT_LT(Peak(mix), 1.0) << Db(Peak(mix)) << " dBFS";
    }
  }
}

}  // namespace
