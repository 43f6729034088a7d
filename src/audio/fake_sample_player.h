// A sample player that plays nothing: it keeps what was asked of it and fails on command.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "audio/sample_player.h"

namespace audio {

class FakeSamplePlayer : public SamplePlayer {
 public:
  struct LoadedSample {
    std::string path;
    int maxPlaybacks = 0;
    std::uint32_t flags = 0;
  };

  bool Init(int device, int frequency) override;
  SampleHandle LoadSample(const char* path, int maxPlaybacks, std::uint32_t flags) override;
  ChannelHandle Play(SampleHandle sample) override;
  bool Stop(SampleHandle sample) override;
  void SetVolume(int percent) override { volume = percent; }
  void Free() override;

  // The file path of a loaded sample, or "" for an unknown handle.
  std::string PathOf(SampleHandle sample) const;

  bool failInit = false;
  std::set<std::string> failingLoads;  // paths whose load returns 0
  std::set<std::string> failingPlays;  // paths whose play returns 0
  std::set<std::string> failingStops;  // paths whose stop returns false

  bool initialised = false;
  int initDevice = 0;
  int initFrequency = 0;
  int freeCalls = 0;
  int volume = kFullVolume;
  std::vector<LoadedSample> samples;  // handle h is samples[h - 1]
  // Every play and stop that succeeded, in order: the path, or "stop:" and the path.
  std::vector<std::string> events;

 private:
  const LoadedSample* Find(SampleHandle sample) const;
  ChannelHandle nextChannel_ = 1;
};

}  // namespace audio
