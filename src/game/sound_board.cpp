// The sound board: sample loading, the events' sounds, the Sound switch and the failure reports.
#include "game/sound_board.h"

#include <string>

#include "base/message_box.h"

namespace {

constexpr const char* kSampleCaption = "bass";
constexpr const char* kSwitchCaption = "World_Update";

struct SampleFile {
  const char* name;
  const char* path;
  int maxPlaybacks;
  std::uint32_t flags;
  const char* playFailure;
};

constexpr SampleFile kFiles[SoundBoard::kSampleCount] = {
    {"snd_good", "sound/good.wav", 3, audio::kSampleOverPos, "Couldn't play snd_good!"},
    {"snd_bad", "sound/bad.wav", 1, audio::kSampleOverPos, "Couldn't play snd_bad!"},
    {"snd_bomb", "sound/bomb.wav", 1, audio::kSampleOverPos, "Couldn't play snd_bomb!"},
    {"snd_back", "sound/back.mp3", 1, audio::kSampleLoop, "Couldn't play snd_back!"},
};

void Report(const std::string& text, const char* caption) {
  report::ShowMessageBox(nullptr, text, caption, report::kMbOk);
}

}  // namespace

bool SoundBoard::Init() {
  handles_.fill(0);
  if (player_ == nullptr || !player_->Init(audio::kDefaultOutputDevice, audio::kOutputFrequency)) {
    Report("Unable to init", kSampleCaption);
    return false;
  }
  bool all = true;
  for (int s = 0; s < kSampleCount; ++s) {
    const SampleFile& file = kFiles[s];
    handles_[s] = player_->LoadSample(file.path, file.maxPlaybacks, file.flags);
    if (handles_[s] != 0) continue;
    Report(std::string("Something bad happened while loading '") + file.name + "' (" + file.path + ")",
           kSampleCaption);
    all = false;
  }
  return all;
}

void SoundBoard::Play(const MatchEvents& events) {
  for (const MatchEvent& event : events) Handle(event);
}

void SoundBoard::Handle(const MatchEvent& event) {
  switch (event.kind) {
    case MatchEventKind::StepStarted:
      // Tried once: a failure does not make every step try again.
      if (musicStarted) return;
      if (soundOn) PlayReported(kBack, event.byPlayer);
      musicStarted = true;
      return;
    case MatchEventKind::BallHit:
      if (soundOn) PlayReported(kGood, event.byPlayer);
      return;
    case MatchEventKind::RobotsCollided:
      if (soundOn) PlayReported(kBad, event.byPlayer);
      return;
    case MatchEventKind::BombFell:
      if (soundOn) PlayReported(kBomb, event.byPlayer);
      return;
    case MatchEventKind::MusicOff: SwitchMusic(false, event.byPlayer); return;
    case MatchEventKind::KickOff: SwitchMusic(soundSetting, event.byPlayer); return;
    case MatchEventKind::SoundClicked: SetSound(!soundSetting, event.byPlayer); return;
  }
}

void SoundBoard::SetSound(bool on, bool byPlayer) {
  SwitchMusic(on, byPlayer);
  soundSetting = on;
}

// Starts or stops the track and sets the two flags that follow it.
void SoundBoard::SwitchMusic(bool on, bool byPlayer) {
  if (on) {
    PlayReported(kBack, byPlayer);
  } else {
    StopTrack(byPlayer);
  }
  musicStarted = on;
  soundOn = on;
}

void SoundBoard::PlayReported(Sample sample, bool byPlayer) {
  if (player_ != nullptr && player_->Play(handles_[sample]) != 0) {
    playFailureShown_[sample] = false;
    return;
  }
  if (!byPlayer && playFailureShown_[sample]) return;
  playFailureShown_[sample] = !byPlayer || playFailureShown_[sample];
  Report(std::string("Unable to play ") + kFiles[sample].name, kSampleCaption);
  Report(kFiles[sample].playFailure, kSwitchCaption);
}

void SoundBoard::StopTrack(bool byPlayer) {
  if (player_ != nullptr && player_->Stop(handles_[kBack])) {
    stopFailureShown_ = false;
    return;
  }
  if (!byPlayer && stopFailureShown_) return;
  stopFailureShown_ = !byPlayer || stopFailureShown_;
  Report("Couldn't stop snd_back!", kSwitchCaption);
}
