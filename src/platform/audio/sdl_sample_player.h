// The game's sample player over SDL2_mixer: one output device, samples with a limit of simultaneous playbacks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/sample_player.h"
#include "platform/audio/peak_limiter.h"
#include "platform/audio/sample_prefetch.h"

struct Mix_Chunk;

namespace platform {

// Every call comes from the UI thread. SDL_mixer mixes on its own audio thread; we never take its
// channel-finished callback and instead ask the mixer which channels are still playing, so no
// bookkeeping of ours is ever touched from that thread. Only the limiter runs there, on every mixed
// buffer, and nothing else touches it while the output is open.
class SdlSamplePlayer : public audio::SamplePlayer {
 public:
  // Every sound is mixed at this fraction of its level and the mix is made up again after, so the
  // loudest pile-up of the game's sounds still adds up under full scale in the 16-bit mix; a sound
  // alone comes out with its two lowest bits gone.
  static constexpr int kMixHeadroom = 4;

  SdlSamplePlayer() = default;
  ~SdlSamplePlayer() override;
  SdlSamplePlayer(const SdlSamplePlayer&) = delete;
  SdlSamplePlayer& operator=(const SdlSamplePlayer&) = delete;

  // device 1 is the system's default output, 2 and up the outputs SDL lists, in its order.
  bool Init(int device, int frequency) override;
  // Opens the output as Init(device, frequency) would and starts loading files (a null-terminated
  // list) on a worker thread, so that start-up goes on while they decode. Init with the same
  // arguments then gives what the opening gave, and LoadSample takes the loaded files. Nothing is
  // reported here; a file that failed is loaded again, and fails again, in LoadSample.
  void Prepare(int device, int frequency, const char* const* files);
  audio::SampleHandle LoadSample(const char* path, int maxPlaybacks, std::uint32_t flags) override;
  audio::ChannelHandle Play(audio::SampleHandle sample) override;
  bool Stop(audio::SampleHandle sample) override;
  void SetVolume(int percent) override;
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

  struct Output {
    int device = 0;
    int frequency = 0;
    bool opened = false;
  };

  bool Open(int device, int frequency);
  bool OpenOutput(int device, int frequency);
  const Sample* FindSample(audio::SampleHandle sample) const;
  std::vector<int> ChannelsPlaying(audio::SampleHandle sample) const;
  int ChannelForNewPlayback(audio::SampleHandle sample, const Sample& entry);
  int IdleChannel() const;
  bool IsSounding(int channel) const;
  audio::ChannelHandle NextPlaybackHandle();

  bool open_ = false;
  PeakLimiter limiter_;
  std::optional<Output> prepared_;  // what Prepare opened, until Init or Free
  SamplePrefetch prefetch_;
  std::vector<Sample> samples_;     // a sample's handle is its index + 1
  std::vector<Playback> channels_;  // indexed by mixer channel
  int volume_ = audio::kFullVolume;
  audio::ChannelHandle lastPlaybackHandle_ = 0;
  std::uint64_t playCount_ = 0;
};

}  // namespace platform
