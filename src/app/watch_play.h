// A match played elsewhere, watched in the window through the lobby: its final ticks run on the
// window's tick as they come, the first ones silently, then about a second behind the players. No key
// moves a robot; Pause holds only this window's view, Sound switches its sound, Tab runs ahead to the
// live edge.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/match_driver.h"
#include "net/watch_client.h"
#include "platform/net/lobby_link.h"
#include "replay/replay_recorder.h"

struct WatchPlan {
  std::string lobby;       // HOST[:PORT]
  std::string code;        // the room's six characters
  std::string recordPath;  // where what was watched is kept as a replay; empty: nowhere
};

class WatchPlay : public MatchDriver {
 public:
  // At most this many ticks run in one timer event, so a long catch-up never stops the window.
  static constexpr int kMostTicksAFrame = 2000;

  explicit WatchPlay(WatchPlan plan) : plan_(std::move(plan)) {}

  void Start(const DriverLinks& links) override;
  void OnTimer(bool tickMayRun) override;
  KeysAtKeyboard Keys() const override { return {}; }
  bool OffersComputer() const override { return false; }
  std::string SignWords() const override;
  bool Held() const override { return held_; }
  bool MatchUnderWay() const override { return false; }
  bool SaveRecording(std::string& error) override;
  int ExitStatus() const override { return exitStatus_; }

 private:
  void Pump();
  void Begin();
  void RunDue();
  void TakePresses();
  bool Over() const;
  std::string State() const;
  void ShowState();

  WatchPlan plan_;
  DriverLinks links_;
  std::unique_ptr<platform::LobbyLink> link_;
  std::optional<net::WatchClient> client_;
  std::optional<replay::ReplayRecorder> recorder_;
  bool begun_ = false;
  bool held_ = false;
  bool failTold_ = false;
  int next_ = 0;
  int exitStatus_ = 0;
  std::string shown_;
};
