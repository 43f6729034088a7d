// A replay played back in the window: the viewer on the window's tick, its state in the title and on
// the sign, R to play it again once it has ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/match_driver.h"
#include "app/replay_viewer.h"
#include "replay/match_setting.h"
#include "replay/replay.h"

class ReplayPlay : public MatchDriver {
 public:
  // settings: the replay's, read from its texts.
  ReplayPlay(replay::Replay recorded, std::vector<replay::MatchSetting> settings);

  void Start(const DriverLinks& links) override;
  void OnTimer(bool tickMayRun) override;
  // A replay brings its own keys: nobody plays at this keyboard, and nobody drives player 2.
  KeysAtKeyboard Keys() const override { return {}; }
  bool OffersComputer() const override { return false; }
  std::string SignWords() const override;
  bool Held() const override;
  bool OnKeyDown(SDL_Keycode key) override;
  bool MatchUnderWay() const override { return false; }
  bool SaveRecording(std::string&) override { return true; }
  int ExitStatus() const override { return exitStatus_; }

 private:
  bool Finished() const;
  // The window's title says what the window is showing.
  void ShowState();

  replay::Replay recorded_;
  std::vector<replay::MatchSetting> settings_;
  DriverLinks links_;
  std::optional<ReplayViewer> viewer_;  // from Start on
  int exitStatus_ = 0;
};
