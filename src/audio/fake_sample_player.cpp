// The fake sample player: handles count up from 1, so 0 keeps meaning "not loaded".
#include "audio/fake_sample_player.h"

namespace audio {

// Answers each call from memory instead of a device. After a successful Init, LoadSample appends
// to samples and returns the new count as the handle; Play and Stop look it up through Find and
// log to events when they succeed. The failure sets are matched by path, so they affect every
// handle loaded from that path.
bool FakeSamplePlayer::Init(int device, int frequency) {
  initDevice = device;
  initFrequency = frequency;
  initialised = !failInit;
  return initialised;
}

SampleHandle FakeSamplePlayer::LoadSample(const char* path, int maxPlaybacks, std::uint32_t flags) {
  if (!initialised || path == nullptr || failingLoads.count(path) != 0) return 0;
  samples.push_back(LoadedSample{path, maxPlaybacks, flags});
  return static_cast<SampleHandle>(samples.size());
}

ChannelHandle FakeSamplePlayer::Play(SampleHandle sample) {
  const LoadedSample* loaded = Find(sample);
  if (loaded == nullptr || failingPlays.count(loaded->path) != 0) return 0;
  events.push_back(loaded->path);
  return nextChannel_++;
}

bool FakeSamplePlayer::Stop(SampleHandle sample) {
  const LoadedSample* loaded = Find(sample);
  if (loaded == nullptr || failingStops.count(loaded->path) != 0) return false;
  events.push_back("stop:" + loaded->path);
  return true;
}

// Old handles become unknown and the next load gets 1 again, while events and the channel count
// carry on.
void FakeSamplePlayer::Free() {
  ++freeCalls;
  initialised = false;
  samples.clear();
}

std::string FakeSamplePlayer::PathOf(SampleHandle sample) const {
  const LoadedSample* loaded = Find(sample);
  return loaded != nullptr ? loaded->path : std::string();
}

// With two samples, handle 2 gives samples[1] and handle 3 gives null. The pointer may dangle
// after the next load or Free.
const FakeSamplePlayer::LoadedSample* FakeSamplePlayer::Find(SampleHandle sample) const {
  if (sample == 0 || sample > samples.size()) return nullptr;
  return &samples[sample - 1];
}

}  // namespace audio
