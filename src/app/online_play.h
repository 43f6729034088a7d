// An online match in the window: the connection opened at the start, then the online game on every
// timer event; its title's news goes on the sign too.
#pragma once

#include <optional>
#include <string>

#include "app/match_driver.h"
#include "app/online_game.h"

class OnlinePlay : public MatchDriver {
 public:
  OnlinePlay(OnlinePlan plan, OnlineConnector openConnection);

  void Start(const DriverLinks& links) override;
  // The online game keeps its own tick, so it runs whether or not the window's may.
  void OnTimer(bool tickMayRun) override;
  unsigned TimerPeriodMs() const override;
  // This machine's own robot answers to either key set.
  KeysAtKeyboard Keys() const override;
  bool OffersComputer() const override { return true; }
  std::string SignWords() const override { return words_; }
  bool MatchUnderWay() const override;
  bool AsksBeforeRestart() const override { return game_.has_value(); }
  bool SaveRecording(std::string& error) override;
  void Leave() override;
  int ExitStatus() const override;
  // The online game, once its connection is open.
  const OnlineGame* Game() const { return game_ ? &*game_ : nullptr; }

 private:
  // The title's news (waiting, joining, an ending) goes on the sign over the field too, which full
  // screen does not hide.
  void ShowTitle(const std::string& title);

  OnlinePlan plan_;
  OnlineConnector openConnection_;
  DriverLinks links_;
  std::optional<OnlineGame> game_;  // once the connection is open
  std::string words_;  // what the title says the match waits for, or how it ended
  int exitStatus_ = 0;
};
