// The audio back end the sound board plays through: one output, samples with a playback limit, play, stop.
#pragma once

#include <cstdint>

namespace audio {

using SampleHandle = std::uint32_t;   // 0: not loaded
using ChannelHandle = std::uint32_t;  // 0: did not start

// When every playback of a sample is busy, a new play replaces the one that has played longest.
constexpr std::uint32_t kSampleOverPos = 0x20000;
// Loop endlessly.
constexpr std::uint32_t kSampleLoop = 4;

constexpr int kDefaultOutputDevice = 1;
constexpr int kFullVolume = 100;  // volumes are percentages of the sounds' own level
constexpr int kOutputFrequency = 44100;

class SamplePlayer {
 public:
  virtual ~SamplePlayer() = default;
  // Opens the output; false when no output device can be opened.
  virtual bool Init(int device, int frequency) = 0;
  // Loads a WAV or MP3 file; 0 on any failure.
  virtual SampleHandle LoadSample(const char* path, int maxPlaybacks, std::uint32_t flags) = 0;
  virtual ChannelHandle Play(SampleHandle sample) = 0;
  // Stops every playback of the sample; false when it is not loaded.
  virtual bool Stop(SampleHandle sample) = 0;
  // The level of everything played, 0 (silent) to kFullVolume; kept over a later Init.
  virtual void SetVolume(int percent) = 0;
  // Closes the output and releases every sample.
  virtual void Free() = 0;
};

}  // namespace audio
