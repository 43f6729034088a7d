// The sound board: sample loading, the events' sounds, the Sound switch and the failure reports.
#include "game/sound_board.h"

#include <algorithm>
#include <string>

#include "base/inherited_texts.h"

namespace {

constexpr const char* kSampleCaption = texts::kSoundCaption;
constexpr const char* kSwitchCaption = "World_Update";

struct SampleFile {
  const char* name;
  const char* path;
  int maxPlaybacks;
  std::uint32_t flags;
};

constexpr SampleFile kFiles[SoundBoard::kSampleCount] = {
    {"snd_good", "sound/good.wav", 3, audio::kSampleOverPos},
    {"snd_bad", "sound/bad.wav", 1, audio::kSampleOverPos},
    {"snd_bomb", "sound/bomb.wav", 1, audio::kSampleOverPos},
    {"snd_back", "sound/back.mp3", 1, audio::kSampleLoop},
};

// Whether a failure is worth a report: the player's own press is answered every time, a failure the
// match causes again only once until the sound has worked in between (shown is then cleared).
bool WorthReporting(bool& shown, bool byPlayer) {
  if (byPlayer) return true;
  if (shown) return false;
  shown = true;
  return true;
}

// A stop of the track and the kick-off that starts it again, from events[i] on.
bool IsTrackRestart(const MatchEvents& events, std::size_t i) {
  return i + 1 < events.size() && events[i].kind == MatchEventKind::MusicOff &&
         events[i + 1].kind == MatchEventKind::KickOff;
}

}  // namespace

void SoundBoard::Report(const std::string& text, const char* caption) {
  reports_->Show(nullptr, report::Message{text, caption, report::MessageIcon::None, false});
}

bool SoundBoard::Init() { return Open(soundSetting); }

bool SoundBoard::Open(bool reportFailure) {
  handles_.fill(0);
  outputOpen_ = player_ != nullptr && player_->Init(audio::kDefaultOutputDevice, audio::kOutputFrequency);
  if (!outputOpen_) {
    if (reportFailure) Report("Unable to init", kSampleCaption);
    // Nothing can play: Sound goes off, so the match tries nothing and reports nothing more.
    soundSetting = false;
    soundOn = false;
    return false;
  }
  player_->SetVolume(volume_);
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

void SoundBoard::UseSettings(const SoundSettings& settings) {
  soundSetting = settings.on;
  soundOn = settings.on;
  SetVolume(settings.volume);
}

void SoundBoard::SetVolume(int percent) {
  volume_ = std::clamp(percent, 0, audio::kFullVolume);
  if (outputOpen_) player_->SetVolume(volume_);
}

void SoundBoard::Play(const MatchEvents& events) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    // A win restarts the match on the step that ends the last goal's celebration: the track has just
    // been started again from its beginning, so the second stop and start are left out.
    if (i >= 2 && IsTrackRestart(events, i) && IsTrackRestart(events, i - 2)) {
      ++i;
      continue;
    }
    Handle(events[i]);
  }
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
  // Without an output, ticking Sound is the one thing that tries to open it again.
  if (on && !outputOpen_ && !Open(true)) return;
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
  if (!WorthReporting(playFailureShown_[sample], byPlayer)) return;
  Report(std::string("Unable to play ") + kFiles[sample].name, kSampleCaption);
  Report(std::string("Couldn't play ") + kFiles[sample].name + "!", kSwitchCaption);
}

void SoundBoard::StopTrack(bool byPlayer) {
  // A track that never loaded is not playing; its failure was reported when it was loaded.
  if (handles_[kBack] == 0) return;
  if (player_->Stop(handles_[kBack])) {
    stopFailureShown_ = false;
    return;
  }
  if (!WorthReporting(stopFailureShown_, byPlayer)) return;
  Report("Couldn't stop snd_back!", kSwitchCaption);
}
