// What a sound file may cost before the mixer is given it. SDL_mixer decodes a sample whole into
// memory as far as the file's headers say, so a few hundred bytes that claim gigabytes would take
// them; here the claims are checked against the file and the decoded size against a limit first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// No sound of ours comes near this: the largest, sound/back.mp3, is 0.64 MB.
constexpr std::size_t kMaxSoundFileBytes = 16u * 1024u * 1024u;
// About 6 min 20 s at 44.1 kHz stereo 16-bit. sound/back.mp3 (32 s) decodes to 5.6 MB; the bound
// an MP3 is held to (see DecodedFramesAtMost) puts it at 9.3 MB.
constexpr std::uint64_t kMaxDecodedSoundBytes = 64u * 1024u * 1024u;

// The format the mixer converts every sample to.
struct SoundOutput {
  std::uint32_t frequency = 0;
  std::uint32_t bytesPerFrame = 0;
};

// True when file may go to the mixer: a WAV whose chunks fit in the file or an MP3, at most
// kMaxSoundFileBytes, decoding to at most kMaxDecodedSoundBytes in output. Otherwise why says what
// is wrong. Other formats SDL_mixer knows are refused: their decoded size cannot be told beforehand,
// and some (module and MIDI music) may play on for ever.
bool CheckSoundFile(std::span<const std::uint8_t> file, const SoundOutput& output, std::string& why);

// The most output frames file can decode to, for a WAV from its header (exact for PCM), for an MP3
// one MPEG frame for every place in the file that holds a frame header, which is more than any
// decoder finds. False with why set when file is neither, or a WAV whose header is not sound.
bool DecodedFramesAtMost(std::span<const std::uint8_t> file, std::uint32_t outputFrequency, std::uint64_t& frames,
                         std::string& why);

}  // namespace platform
