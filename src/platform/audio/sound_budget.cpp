// Reading just enough of a WAV or MP3 file to bound what it decodes to.
#include "platform/audio/sound_budget.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kPlainFormatBytes = 16;
constexpr std::size_t kSubFormatOffset = 24;  // the coding inside a WAVE_FORMAT_EXTENSIBLE header
constexpr std::uint16_t kExtensibleCoding = 0xFFFE;
// Compressed WAV codings (ADPCM and the like) spend at least this many bits on a sample.
constexpr std::uint32_t kFewestBitsPerCodedSample = 3;
constexpr std::size_t kMpegHeaderBytes = 4;

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | static_cast<std::uint32_t>(Le16(p + 2)) << 16; }

bool HasTag(Bytes file, std::size_t at, const char* tag) {
  return file.size() >= at + 4 && std::memcmp(file.data() + at, tag, 4) == 0;
}

// A chunk id for a message: bytes that would not print as themselves become '?'.
std::string TagText(const std::uint8_t* p) {
  std::string text(p, p + 4);
  for (char& c : text) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return text;
}

bool Refuse(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

std::uint64_t AtOutputRate(std::uint64_t frames, std::uint32_t rate, std::uint32_t outputFrequency) {
  return (frames * outputFrequency + rate - 1) / rate;
}

// PCM, IEEE float, A-law and mu-law store each sample in whole bytes of the stated size.
bool IsPlainCoding(std::uint16_t coding) { return coding == 1 || coding == 3 || coding == 6 || coding == 7; }

struct WaveChunks {
  std::optional<Bytes> format;
  std::optional<Bytes> data;
};

// The first 'fmt ' chunk before the first 'data' chunk, as SDL takes them; every chunk on the way
// must fit in the file, since SDL reads a chunk it wants by the length it claims.
bool FindWaveChunks(Bytes file, WaveChunks& chunks, std::string& why) {
  std::size_t at = kRiffHeaderBytes;
  while (at + kChunkHeaderBytes <= file.size() && !(chunks.format && chunks.data)) {
    const std::uint32_t length = Le32(file.data() + at + 4);
    const std::size_t body = at + kChunkHeaderBytes;
    if (length > file.size() - body) {
      return Refuse(why, "its '" + TagText(file.data() + at) + "' chunk claims " + std::to_string(length) +
                             " bytes, but the file holds only " + std::to_string(file.size() - body) + " after it");
    }
    if (HasTag(file, at, "fmt ") && !chunks.format && !chunks.data) chunks.format = file.subspan(body, length);
    if (HasTag(file, at, "data") && !chunks.data) chunks.data = file.subspan(body, length);
    at = body + length + (length & 1);  // chunks are padded to an even length
  }
  if (!chunks.data) return Refuse(why, "a WAV file without a 'data' chunk");
  if (!chunks.format) return Refuse(why, "a WAV file without a 'fmt ' chunk before its 'data' chunk");
  return true;
}

bool WaveFrames(Bytes file, std::uint32_t outputFrequency, std::uint64_t& frames, std::string& why) {
  WaveChunks chunks;
  if (!FindWaveChunks(file, chunks, why)) return false;
  const Bytes format = *chunks.format;
  if (format.size() < kPlainFormatBytes) return Refuse(why, "its 'fmt ' chunk is too short");
  std::uint16_t coding = Le16(format.data());
  if (coding == kExtensibleCoding && format.size() >= kSubFormatOffset + 2) coding = Le16(format.data() + kSubFormatOffset);
  const std::uint32_t channels = Le16(format.data() + 2);
  const std::uint32_t rate = Le32(format.data() + 4);
  const std::uint32_t bits = Le16(format.data() + 14);
  if (channels == 0) return Refuse(why, "a WAV file with no channels");
  if (rate == 0) return Refuse(why, "a WAV file with a sample rate of 0");
  const std::uint32_t bitsPerSample = IsPlainCoding(coding) ? std::max<std::uint32_t>(bits, 8) : kFewestBitsPerCodedSample;
  const std::uint64_t fileFrames = std::uint64_t{chunks.data->size()} * 8 / (std::uint64_t{channels} * bitsPerSample);
  frames = AtOutputRate(fileFrames, rate, outputFrequency);
  return true;
}

struct MpegFrame {
  std::uint32_t samples = 0;
  std::uint32_t rate = 0;
};

// The frame whose header starts at p, as leniently as any decoder reads one: free-format frames
// (bitrate index 0) and MPEG 2.5 count too.
std::optional<MpegFrame> MpegFrameAt(const std::uint8_t* p) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (p[1] >> 3) & 3;  // 0: MPEG 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
  const int layer = (p[1] >> 1) & 3;    // 0: reserved, 1: layer III, 2: layer II, 3: layer I
  const int bitrate = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  if (version == 1 || layer == 0 || bitrate == 15 || rateIndex == 3) return std::nullopt;
  static constexpr std::uint32_t kMpeg1Rates[3] = {44100, 48000, 32000};
  const std::uint32_t rate = kMpeg1Rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  const std::uint32_t samples = layer == 3 ? 384 : (layer == 1 && version != 3) ? 576 : 1152;
  return MpegFrame{samples, rate};
}

// What SDL_mixer takes for an MP3: an ID3 tag first, or an MPEG 1 or 2 frame header with a set
// bitrate (its own test, so that nothing else is handed over as MP3).
bool LooksLikeMp3(Bytes file) {
  if (file.size() < kMpegHeaderBytes) return false;
  if (std::memcmp(file.data(), "ID3", 3) == 0) return true;
  const std::uint8_t* p = file.data();
  const int bitrate = p[2] >> 4;
  return p[0] == 0xFF && (p[1] & 0xF0) == 0xF0 && bitrate != 0 && bitrate != 15 && (p[2] & 0x0C) != 0x0C &&
         (p[1] & 0x06) != 0;
}

std::uint64_t MpegFramesAtMost(Bytes file, std::uint32_t outputFrequency) {
  std::uint64_t frames = 0;
  for (std::size_t at = 0; at + kMpegHeaderBytes <= file.size(); ++at) {
    if (const std::optional<MpegFrame> frame = MpegFrameAt(file.data() + at)) {
      frames += AtOutputRate(frame->samples, frame->rate, outputFrequency);
    }
  }
  return frames;
}

bool IsWave(Bytes file) { return HasTag(file, 0, "RIFF") || HasTag(file, 0, "WAVE"); }

}  // namespace

bool DecodedFramesAtMost(Bytes file, std::uint32_t outputFrequency, std::uint64_t& frames, std::string& why) {
  if (IsWave(file)) {
    if (!HasTag(file, 0, "RIFF") || !HasTag(file, 8, "WAVE")) return Refuse(why, "not a RIFF WAVE file");
    return WaveFrames(file, outputFrequency, frames, why);
  }
  if (!LooksLikeMp3(file)) return Refuse(why, "not a WAV or MP3 file, the sound formats the game reads");
  frames = MpegFramesAtMost(file, outputFrequency);
  return true;
}

bool CheckSoundFile(Bytes file, const SoundOutput& output, std::string& why) {
  if (file.size() > kMaxSoundFileBytes) {
    return Refuse(why, "too large (more than " + std::to_string(kMaxSoundFileBytes) + " bytes)");
  }
  std::uint64_t frames = 0;
  if (!DecodedFramesAtMost(file, output.frequency, frames, why)) return false;
  const std::uint64_t bytes = frames * output.bytesPerFrame;
  if (bytes > kMaxDecodedSoundBytes) {
    return Refuse(why, "may decode to as much as " + std::to_string(bytes) + " bytes, more than the " +
                           std::to_string(kMaxDecodedSoundBytes) + " a sound may take");
  }
  return true;
}

}  // namespace platform
