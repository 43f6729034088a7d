// The match's sounds: loads the samples, plays what each step's events ask for, runs the Sound switch,
// and reports what fails.
#pragma once

#include <array>
#include <string>

#include "audio/sample_player.h"
#include "base/message_box.h"
#include "game/match_events.h"
#include "game/sound_settings.h"

class SoundBoard {
 public:
  enum Sample { kGood, kBad, kBomb, kBack, kSampleCount };

  // The player may be null: it is then an output that never opens. Failures are shown through reports.
  SoundBoard(audio::SamplePlayer* player, report::MessageSink& reports) : player_(player), reports_(&reports) {}

  // Opens the output and loads each sample on its own, so a missing file loses only itself. False when
  // the output or any sample failed; each failure is reported once, under "bass". An output that does
  // not open turns Sound off (reported only while Sound is on), until SetSound (true) opens it.
  bool Init();
  // Plays and stops what the events ask for, in order.
  void Play(const MatchEvents& events);
  // The Sound switch: starts or stops the track and keeps the choice for later kick-offs. Switched on
  // without an output, it tries to open it once more; if that fails too, it is reported and Sound stays off.
  void SetSound(bool on, bool byPlayer = true);

  // The player's kept choices, given before Init. With Sound off, Init opens the output all the same but
  // reports no failure.
  void UseSettings(const SoundSettings& settings);
  // 0 to audio::kFullVolume; at once, and for an output opened later.
  void SetVolume(int percent);
  int Volume() const { return volume_; }

  audio::SampleHandle Handle(Sample sample) const { return handles_[sample]; }

  bool musicStarted = false;  // the first step's start of the track has been tried
  bool soundOn = true;        // the effects and the track may play
  bool soundSetting = true;   // the player's choice, which every kick-off goes back to

 private:
  bool Open(bool reportFailure);
  void Handle(const MatchEvent& event);
  void SwitchMusic(bool on, bool byPlayer);
  // Plays the sample; on failure reports "Unable to play" under "bass" and then "Couldn't play" under
  // "World_Update". A failure that the match caused again, without the sample playing in between, is
  // not reported again.
  void PlayReported(Sample sample, bool byPlayer);
  void StopTrack(bool byPlayer);
  void Report(const std::string& text, const char* caption);

  audio::SamplePlayer* player_;  // not owned
  report::MessageSink* reports_;  // not owned
  bool outputOpen_ = false;
  int volume_ = audio::kFullVolume;
  std::array<audio::SampleHandle, kSampleCount> handles_{};
  std::array<bool, kSampleCount> playFailureShown_{};
  bool stopFailureShown_ = false;
};
