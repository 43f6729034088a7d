// The game's sample player over SDL2_mixer: one output device, samples with a limit of simultaneous playbacks.
#include "platform/audio/sdl_sample_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform {
namespace {

constexpr int kOutputChannels = 2;
// About 23 ms at 44100 Hz: short enough that a hit is heard on the tick that caused it.
constexpr int kMixBufferFrames = 1024;
constexpr int kMaxPlaybacksPerSample = 65535;
constexpr int kLoopForever = -1;

// The loudest pile-up the game can make, the loop with three hits, a collision and a bomb at their
// peaks, is about 3.3 times full scale: at a quarter of their level the sounds add up under full scale
// in the 16-bit mix. After the mix the level is made up again and the limiter keeps the sum below full
// scale. Mixing in float instead would double what every decoded sample holds in memory.
constexpr int kSampleVolume = MIX_MAX_VOLUME / SdlSamplePlayer::kMixHeadroom;
constexpr float kMakeUpGain = static_cast<float>(SdlSamplePlayer::kMixHeadroom);

bool OpenMixer(const char* deviceName, int frequency) {
  // No format changes allowed: SDL converts for the device, so every sample is mixed at our rate.
  return Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, kOutputChannels, kMixBufferFrames, deviceName, 0) == 0;
}

// Runs on the mixer's thread, on each buffer it has mixed.
void SDLCALL LimitMix(void* limiter, Uint8* stream, int length) {
  constexpr auto channels = static_cast<std::size_t>(kOutputChannels);
  const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(std::int16_t) * channels);
  static_cast<PeakLimiter*>(limiter)->Process(reinterpret_cast<std::int16_t*>(stream), frames, channels,
                                              kMakeUpGain);
}

bool IsDeviceDriver(const char* driver) {
  return std::strcmp(driver, "disk") != 0 && std::strcmp(driver, "dummy") != 0;
}

// SDL settles on the first driver that starts, even when that driver then has no usable device
// (ALSA without a card while PipeWire would work). Unless the user chose a driver, try the rest.
bool OpenDefaultOnAnotherDriver(int frequency) {
  const char* current = SDL_GetCurrentAudioDriver();
  const std::string tried = current != nullptr ? current : "";
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* driver = SDL_GetAudioDriver(i);
    if (tried == driver || !IsDeviceDriver(driver)) continue;
    SDL_AudioQuit();
    if (SDL_AudioInit(driver) == 0 && OpenMixer(nullptr, frequency)) return true;
  }
  return false;
}

bool IsOutputRequest(int device, int frequency) { return device >= audio::kDefaultOutputDevice && frequency > 0; }

// The mixer's master volume for a percentage, which the mixer keeps only while its output is open.
void ApplyVolume(int percent) {
  Mix_MasterVolume((std::clamp(percent, 0, audio::kFullVolume) * MIX_MAX_VOLUME + audio::kFullVolume / 2) /
                   audio::kFullVolume);
}

}  // namespace

SdlSamplePlayer::~SdlSamplePlayer() { Free(); }

bool SdlSamplePlayer::Init(int device, int frequency) {
  if (open_ || !IsOutputRequest(device, frequency)) return false;
  if (prepared_ && prepared_->device == device && prepared_->frequency == frequency) {
    open_ = prepared_->opened;
    prepared_.reset();
    return open_;
  }
  Free();  // an output prepared for other arguments
  open_ = Open(device, frequency);
  return open_;
}

void SdlSamplePlayer::Prepare(int device, int frequency, const char* const* files) {
  if (open_ || prepared_ || !IsOutputRequest(device, frequency)) return;
  prepared_ = Output{device, frequency, Open(device, frequency)};
  if (prepared_->opened) prefetch_.Start(files);
}

bool SdlSamplePlayer::Open(int device, int frequency) {
  // A WAV whose data ends early is a damaged file, not a shorter sound.
  SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "strict", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (!OpenOutput(device, frequency)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  int opened = 0;
  Mix_QuerySpec(&opened, nullptr, nullptr);
  limiter_.Reset(opened);
  Mix_SetPostMix(LimitMix, &limiter_);
  ApplyVolume(volume_);
  return true;
}

bool SdlSamplePlayer::OpenOutput(int device, int frequency) {
  if (device != audio::kDefaultOutputDevice) {
    const char* name = SDL_GetAudioDeviceName(device - audio::kDefaultOutputDevice - 1, 0);
    return name != nullptr && OpenMixer(name, frequency);
  }
  if (OpenMixer(nullptr, frequency)) return true;
  return SDL_GetHint(SDL_HINT_AUDIODRIVER) == nullptr && OpenDefaultOnAnotherDriver(frequency);
}

audio::SampleHandle SdlSamplePlayer::LoadSample(const char* path, int maxPlaybacks, std::uint32_t flags) {
  if (!open_ || path == nullptr || maxPlaybacks < 1 || maxPlaybacks > kMaxPlaybacksPerSample) return 0;
  Mix_Chunk* chunk = prefetch_.Take(path);
  std::string error;
  if (chunk == nullptr) chunk = LoadSoundFile(path, error);
  if (chunk == nullptr) {
    // The game's own report names the sample only; this says which file and why.
    std::fprintf(stderr, "gridbrawl: sound not loaded: %s\n", error.c_str());
    return 0;
  }
  // One mixer channel for every playback any sample may have at once: only the limits decide.
  const int channelCount = static_cast<int>(channels_.size()) + maxPlaybacks;
  if (Mix_AllocateChannels(channelCount) != channelCount) {
    Mix_FreeChunk(chunk);
    return 0;
  }
  channels_.resize(channelCount);
  Mix_VolumeChunk(chunk, kSampleVolume);
  samples_.push_back({chunk, maxPlaybacks, flags});
  return static_cast<audio::SampleHandle>(samples_.size());
}

audio::ChannelHandle SdlSamplePlayer::Play(audio::SampleHandle sample) {
  const Sample* entry = FindSample(sample);
  if (entry == nullptr) return 0;
  const int channel = ChannelForNewPlayback(sample, *entry);
  if (channel < 0) return 0;
  const int loops = (entry->flags & audio::kSampleLoop) != 0 ? kLoopForever : 0;
  if (Mix_PlayChannel(channel, entry->chunk, loops) != channel) return 0;
  channels_[channel] = {NextPlaybackHandle(), sample, ++playCount_};
  return channels_[channel].handle;
}

// A free channel while the sample is under its limit; at the limit, the channel of its
// longest-running playback when the sample may replace it, else none (-1).
int SdlSamplePlayer::ChannelForNewPlayback(audio::SampleHandle sample, const Sample& entry) {
  const std::vector<int> busy = ChannelsPlaying(sample);
  if (static_cast<int>(busy.size()) < entry.maxPlaybacks) return IdleChannel();
  if ((entry.flags & audio::kSampleOverPos) == 0) return -1;
  const int oldest = *std::min_element(busy.begin(), busy.end(), [this](int a, int b) {
    return channels_[a].startOrder < channels_[b].startOrder;
  });
  Mix_HaltChannel(oldest);
  return oldest;
}

bool SdlSamplePlayer::Stop(audio::SampleHandle sample) {
  if (FindSample(sample) == nullptr) return false;
  for (int channel : ChannelsPlaying(sample)) {
    Mix_HaltChannel(channel);
    channels_[channel] = {};
  }
  return true;
}

void SdlSamplePlayer::SetVolume(int percent) {
  volume_ = std::clamp(percent, 0, audio::kFullVolume);
  if (open_) ApplyVolume(volume_);
}

void SdlSamplePlayer::Free() {
  // The worker decodes for the open output, so it ends first.
  prefetch_.Clear();
  const bool outputOpen = open_ || (prepared_ && prepared_->opened);
  prepared_.reset();
  if (!outputOpen) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (Sample& sample : samples_) Mix_FreeChunk(sample.chunk);
  samples_.clear();
  channels_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

bool SdlSamplePlayer::IsActive(audio::ChannelHandle playback) const {
  if (playback == 0) return false;
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    if (channels_[channel].handle == playback) return IsSounding(channel);
  }
  return false;
}

const SdlSamplePlayer::Sample* SdlSamplePlayer::FindSample(audio::SampleHandle sample) const {
  if (!open_ || sample == 0 || sample > samples_.size()) return nullptr;
  return &samples_[sample - 1];
}

std::vector<int> SdlSamplePlayer::ChannelsPlaying(audio::SampleHandle sample) const {
  std::vector<int> playing;
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    if (channels_[channel].sample == sample && IsSounding(channel)) playing.push_back(channel);
  }
  return playing;
}

int SdlSamplePlayer::IdleChannel() const {
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    if (!IsSounding(channel)) return channel;
  }
  return -1;
}

bool SdlSamplePlayer::IsSounding(int channel) const { return Mix_Playing(channel) != 0; }

audio::ChannelHandle SdlSamplePlayer::NextPlaybackHandle() {
  if (++lastPlaybackHandle_ == 0) ++lastPlaybackHandle_;  // 0 means "did not start"
  return lastPlaybackHandle_;
}

}  // namespace platform
