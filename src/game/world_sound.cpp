// The World's sound operations over the sample player: loading, playing and the Sound switch.
#include "game/world.h"
#include "base/message_box.h"

namespace {

constexpr const char* kSampleCaption = "bass";
constexpr const char* kSwitchCaption = "World_Update";

void Report(const std::string& text, const char* caption) {
  report::ShowMessageBox(nullptr, text, caption, report::kMbOk);
}

}  // namespace

// The handle is overwritten even when the load fails, and 0 means no sample, so a failed load
// leaves the caller's field at 0. The name is used in the message only.
bool World::LoadSample(audio::SampleHandle& sample, const char* path, int maxPlaybacks, std::uint32_t flags,
                       const char* name) {
  sample = samplePlayer->LoadSample(path, maxPlaybacks, flags);
  if (sample != 0) return true;
  Report(std::string("Something bad happened while loading '") + name + "'", kSampleCaption);
  return false;
}

// The handles are zeroed before anything can fail, so an early return leaves none over from a
// previous call. The && chain runs left to right: if bad.wav fails, snd_good is loaded, snd_bad is
// 0 and the last two keep the 0 set here.
bool World::InitSound() {
  snd_back = 0;
  snd_bomb = 0;
  snd_good = 0;
  snd_bad = 0;
  if (samplePlayer == nullptr || !samplePlayer->Init(audio::kDefaultOutputDevice, audio::kOutputFrequency)) {
    Report("Unable to init", kSampleCaption);
    return false;
  }
  // The first sample that fails stops the loading; the ones after it stay unloaded.
  return LoadSample(snd_good, "sound/good.wav", 3, audio::kSampleOverPos, "snd_good") &&
         LoadSample(snd_bad, "sound/bad.wav", 1, audio::kSampleOverPos, "snd_bad") &&
         LoadSample(snd_bomb, "sound/bomb.wav", 1, audio::kSampleOverPos, "snd_bomb") &&
         LoadSample(snd_back, "sound/back.mp3", 1, audio::kSampleLoop, "snd_back");
}

// A null player and a Play result of 0 end in the same message and the same false.
bool World::PlaySample(audio::SampleHandle sample, const char* name) {
  if (samplePlayer != nullptr && samplePlayer->Play(sample) != 0) return true;
  Report(std::string("Unable to play ") + name, kSampleCaption);
  return false;
}

bool World::PlayGood() { return PlaySample(snd_good, "snd_good"); }
bool World::PlayBad() { return PlaySample(snd_bad, "snd_bad"); }
bool World::PlayBomb() { return PlaySample(snd_bomb, "snd_bomb"); }
bool World::PlayBack() { return PlaySample(snd_back, "snd_back"); }

// Starts or stops the background track and sets the two flags that follow it.
void World::SwitchMusic(bool on) {
  if (on) {
    // PlaySample has already reported the failure by now, so a failed start shows two messages.
    if (!PlayBack()) Report("Couldn't play snd_back!", kSwitchCaption);
  } else if (samplePlayer == nullptr || !samplePlayer->Stop(snd_back)) {
    Report("Couldn't stop snd_back!", kSwitchCaption);
  }
  // Both flags take the requested value even when the player call failed.
  musicStarted = on;
  soundOn = on;
}

// Unlike SetMusic, this also stores the choice in soundSetting.
void World::SetSound(bool on) {
  SwitchMusic(on);
  soundSetting = on;
}

void World::SetMusic(bool on) { SwitchMusic(on); }

void World::ReportStepFailure(const char* text) { Report(text, kSwitchCaption); }
