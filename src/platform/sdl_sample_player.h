// The game's sample player over SDL2_mixer: one output device, samples with a limit of simultaneous playbacks.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/sample_player.h"

struct Mix_Chunk;

namespace platform {

// Every call comes from the UI thread. SDL_mixer mixes on its own audio thread; we never take its
// channel-finished callback and instead ask the mixer which channels are still playing, so no
// bookkeeping of ours is ever touched from that thread.
class SdlSamplePlayer : public audio::SamplePlayer {
 public:
  SdlSamplePlayer() = default;
  ~SdlSamplePlayer() override;
  SdlSamplePlayer(const SdlSamplePlayer&) = delete;
  SdlSamplePlayer& operator=(const SdlSamplePlayer&) = delete;

  // device 1 is the system's default output, 2 and up the outputs SDL lists, in its order.
  bool Init(int device, int frequency) override;
  audio::SampleHandle LoadSample(const char* path, int maxPlaybacks, std::uint32_t flags) override;
  audio::ChannelHandle Play(audio::SampleHandle sample) override;
  bool Stop(audio::SampleHandle sample) override;
  void Free() override;

  // True while that playback is still sounding.
  bool IsActive(audio::ChannelHandle playback) const;

 private:
  struct Sample {
    Mix_Chunk* chunk = nullptr;
    int maxPlaybacks = 0;
    std::uint32_t flags = 0;
  };
  // What one mixer channel was last asked to play; it still plays it while the mixer says so.
  struct Playback {
    audio::ChannelHandle handle = 0;
    audio::SampleHandle sample = 0;
    std::uint64_t startOrder = 0;
  };

  bool OpenOutput(int device, int frequency);
  const Sample* FindSample(audio::SampleHandle sample) const;
  std::vector<int> ChannelsPlaying(audio::SampleHandle sample) const;
  int ChannelForNewPlayback(audio::SampleHandle sample, const Sample& entry);
  int IdleChannel() const;
  bool IsSounding(int channel) const;
  audio::ChannelHandle NextPlaybackHandle();

  bool open_ = false;
  std::vector<Sample> samples_;     // a sample's handle is its index + 1
  std::vector<Playback> channels_;  // indexed by mixer channel
  audio::ChannelHandle lastPlaybackHandle_ = 0;
  std::uint64_t playCount_ = 0;
};

}  // namespace platform
