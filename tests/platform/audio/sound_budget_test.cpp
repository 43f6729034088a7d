// What a sound file may cost: the WAV header's claims against the file, the decoded size against
// the limit, and the bound against what SDL_mixer really decodes.
#include "platform/audio/sound_budget.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/sdl_sample_player.h"
#include "support/dummy_audio_driver.h"
#include "support/wave_bytes.h"

namespace {

using wave_bytes::Bytes;
using wave_bytes::Chunk;
using wave_bytes::Format;
using wave_bytes::Riff;
using wave_bytes::Wave;

// The cases below write 22050 and 11025 for half and a quarter of this rate, so their expected
// counts hold for an output rate of 44100.
constexpr std::uint32_t kRate = audio::kOutputFrequency;
// Four bytes a frame are two channels of two bytes. The last test divides the mixer's byte counts
// by this.
constexpr platform::SoundOutput kStereo16{kRate, 4};
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kImaAdpcm = 0x11;

// A file that cannot be opened gives empty bytes and no error, so callers have to check the size
// or the parse result.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string CorpusFile(const char* name) { return std::string(GB_SOURCE_DIR) + "/tests/fuzz/corpus/sample/" + name; }

// MPEG 2 layer III frame headers, 16 kHz, one after another: each is 36 ms of sound in 4 bytes.
Bytes BackToBackMpegHeaders(std::size_t count) {
  Bytes out;
  // At 44100 Hz, 36 ms are about 1588 frames, or 6350 bytes of output for each 4-byte header.
  for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), {0xFF, 0xF3, 0x18, 0xC4});
  return out;
}

TEST(SoundBudget, WaveHeadersGiveTheFramesTheyDecodeToAtTheOutputRate) {
  struct Case {
    const char* name;
    Bytes file;
    std::uint64_t frames;
  };
  // The LIST chunk holds 3 bytes, so a pad byte follows; a reader that stepped over just 3 would
  // look for the fmt chunk one byte early.
  Bytes padded = Riff({{"LIST", Bytes(3, 'x'), {}}, {"fmt ", Format(kPcm, 2, kRate, 16), {}}, {"data", Bytes(4000), {}}});
  // Each count is the data bytes over the bytes of a source frame, scaled by output rate over
  // source rate. Mono 16-bit: 4000 / 2 = 2000, doubled to 4000. Float stereo: 3840 / 8 = 480, and
  // 480 * 44100 / 48000 = 441. IMA ADPCM: 300 * 8 / 3 = 800, doubled to 1600.
  const Case cases[] = {
      {"16-bit stereo at the output rate", Wave(kPcm, 2, kRate, 16, 4000), 1000},
      {"16-bit mono at half the rate", Wave(kPcm, 1, 22050, 16, 4000), 4000},
      {"8-bit mono at a quarter of the rate", Wave(kPcm, 1, 11025, 8, 1000), 4000},
      {"float stereo at 48 kHz, rounded up", Wave(kFloat, 2, 48000, 32, 3840), 441},
      {"24-bit PCM named by an extensible header",
       Riff({{"fmt ", wave_bytes::ExtensibleFormat(kPcm, 2, kRate, 24), {}}, {"data", Bytes(6000), {}}}), 1000},
      {"IMA ADPCM: at most 8/3 samples a byte", Wave(kImaAdpcm, 1, 22050, 4, 300), 1600},
      {"an odd-sized chunk before fmt, with its pad byte", padded, 1000},
  };
  for (const Case& c : cases) {
    std::uint64_t frames = 0;
    std::string why;
    EXPECT_TRUE(platform::DecodedFramesAtMost(c.file, kRate, frames, why)) << c.name << ": " << why;
    EXPECT_EQ(frames, c.frames) << c.name;
    EXPECT_TRUE(platform::CheckSoundFile(c.file, kStereo16, why)) << c.name << ": " << why;
  }
}

// Each refused file with the words that say why; the first is the fuzz find, a 480-byte WAV whose
// data chunk claims 3.7 GB.
TEST(SoundBudget, RefusesHeadersThatClaimMoreThanTheFileOrThatTheMixerCannotUse) {
  Bytes claimsAll = ReadFile(CorpusFile("wav-data-chunk-claims-3.7-GB"));
  // Stops the test if the corpus file was not found. The 436 in the expected message is these 480
  // bytes less the 44 that end with the data chunk's header.
  ASSERT_EQ(claimsAll.size(), 480u);
  const Bytes pcm = Format(kPcm, 2, kRate, 16);
  const std::string text = "plain text, no sound";
  struct Case {
    const char* name;
    Bytes file;
    const char* why;
  };
  // A number in a chunk's third field is the size it claims instead of its real one. The
  // unprintable id starts with an escape byte, which the message has to show as '?' so that it
  // does not reach a terminal raw.
  const Case cases[] = {
      {"data claims 3.7 GB", claimsAll, "'data' chunk claims 3772113184 bytes, but the file holds only 436 after it"},
      {"fmt claims more than the file", Riff({{"fmt ", pcm, 100000}}), "'fmt ' chunk claims 100000 bytes"},
      {"a chunk on the way claims too much", Riff({{"LIST", Bytes(4), 1u << 30}, {"fmt ", pcm, {}}}), "'LIST' chunk claims"},
      {"an unprintable chunk id", Riff({{std::string("\x1b[2J", 4), Bytes(4), 99}}), "'?[2J' chunk claims"},
      {"no data chunk", Riff({{"fmt ", pcm, {}}}), "without a 'data' chunk"},
      {"data before fmt", Riff({{"data", Bytes(8), {}}, {"fmt ", pcm, {}}}), "without a 'fmt ' chunk before"},
      {"short fmt", Riff({{"fmt ", Bytes(14), {}}, {"data", Bytes(8), {}}}), "'fmt ' chunk is too short"},
      {"no channels", Wave(kPcm, 0, kRate, 16, 8), "no channels"},
      {"no sample rate", Wave(kPcm, 2, 0, 16, 8), "sample rate of 0"},
      {"RIFF of another kind", Riff({{"fmt ", pcm, {}}}, "AVI "), "not a RIFF WAVE file"},
      {"a MIDI file", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96}, "not a WAV or MP3 file"},
      {"an Ogg file", Bytes{'O', 'g', 'g', 'S', 0, 2, 0, 0}, "not a WAV or MP3 file"},
      {"text", Bytes(text.begin(), text.end()), "not a WAV or MP3 file"},
      {"nothing", Bytes{}, "not a WAV or MP3 file"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(platform::CheckSoundFile(c.file, kStereo16, why)) << c.name;
    // Matching the words ties each refusal to its own cause: a file turned away for another reason
    // fails here.
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
}

TEST(SoundBudget, DecodedSizeAndFileSizeHaveTheirLimits) {
  // 8-bit mono at a quarter of the output rate: each byte is 16 bytes of output.
  const std::size_t atLimit = platform::kMaxDecodedSoundBytes / 16;
  struct Case {
    const char* name;
    Bytes file;
    bool passes;
  };
  // One byte past atLimit adds 4 output frames, 16 bytes. 800 samples at 1 Hz make 800 * 44100 * 4
  // = 141120000 bytes. 16000 MPEG headers last 576 s, about 101.6 MB decoded; 100 of them come to
  // about 635 kB. In the last row the data alone is as large as a file may be, so the headers push
  // it over.
  const Case cases[] = {
      {"decodes to exactly the limit", Wave(kPcm, 1, 11025, 8, atLimit), true},
      {"decodes to a byte frame more", Wave(kPcm, 1, 11025, 8, atLimit + 1), false},
      {"800 bytes at 1 Hz: 13 minutes", Wave(kPcm, 1, 1, 8, 800), false},
      {"MP3 frame headers that would decode to more than the limit", BackToBackMpegHeaders(16000), false},
      {"a few such headers", BackToBackMpegHeaders(100), true},
      {"a file over the size limit", Wave(kPcm, 2, kRate, 16, platform::kMaxSoundFileBytes), false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(platform::CheckSoundFile(c.file, kStereo16, why), c.passes) << c.name << ": " << why;
    // The refusal has to name a limit, so one over a malformed header does not pass for it.
    EXPECT_EQ(why.find("more than") == std::string::npos, c.passes) << c.name << ": " << why;
  }
}

// The bound is checked against SDL_mixer's own decoding: never below it, and close enough above it
// that the game's sounds keep most of the limit free.
TEST(SoundBudget, BoundHoldsForWhatTheMixerDecodesFromRealFiles) {
  constexpr std::uint64_t kTenMpegFrames = 10 * 1152;  // what a short file's tags and padding may add
  // Declared before the player, so it is set up before the player opens its output and outlives
  // it.
  const DummyAudioDriver driver;
  platform::SdlSamplePlayer player;  // opens the output the mixer decodes for
  ASSERT_TRUE(player.Init(audio::kDefaultOutputDevice, static_cast<int>(kRate)));
  const std::string assets = GB_ASSETS_DIR;
  const std::string files[] = {assets + "/sound/good.wav", assets + "/sound/bad.wav", assets + "/sound/bomb.wav",
                               assets + "/sound/back.mp3", std::string(GB_SOURCE_DIR) + "/tests/platform/audio/fixtures/tone.mp3",
                               CorpusFile("tone.wav")};
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    const Bytes file = ReadFile(path);
    std::uint64_t bound = 0;
    std::string why;
    ASSERT_TRUE(platform::DecodedFramesAtMost(file, kRate, bound, why)) << why;
    // Converts to the format of the open device, which is why the player has to be initialised
    // first.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const std::uint64_t decoded = chunk->alen / kStereo16.bytesPerFrame;
    Mix_FreeChunk(chunk);
    EXPECT_GE(bound, decoded);
    // With 100000 decoded frames the bound may lie anywhere from 100000 to 211520; the fixed part
    // is there for short files, where tags and padding weigh most.
    EXPECT_LE(bound, 2 * decoded + kTenMpegFrames);
    EXPECT_LT(bound * kStereo16.bytesPerFrame, platform::kMaxDecodedSoundBytes / 4);
  }
}

}  // namespace
