// Fuzz target: loading any file as a sample yields a handle or 0, never a crash.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "audio/sample_player.h"
#include "platform/audio/sdl_sample_player.h"

namespace {
platform::SdlSamplePlayer* player = nullptr;
std::string path;
int loadsSinceInit = 0;
// Opening the output is slow, so the player is renewed only now and then to drop its samples.
constexpr int kLoadsPerInit = 256;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  player = new platform::SdlSamplePlayer();
  if (!player->Init(audio::kDefaultOutputDevice, audio::kOutputFrequency)) std::abort();
  path = "/tmp/gridbrawl-sample-fuzz-" + std::to_string(getpid());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  const audio::SampleHandle sample = player->LoadSample(path.c_str(), 3, audio::kSampleOverPos);
  if (sample != 0) {
    player->Play(sample);
    player->Stop(sample);
  }
  if (++loadsSinceInit == kLoadsPerInit) {
    loadsSinceInit = 0;
    player->Free();
    if (!player->Init(audio::kDefaultOutputDevice, audio::kOutputFrequency)) std::abort();
  }
  return 0;
}
