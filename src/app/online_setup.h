// What the "Play online..." dialog is doing: the lobby asked off the window's thread, then the match it
// found followed through its session, each stage in a player's words.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/online_game.h"
#include "net/peer_session.h"
#include "platform/net/ice_link.h"

class OnlineSetup {
 public:
  enum class Stage { Idle, Asking, Waiting, Connecting, Playing, Ended, Failed };
  // The lobby's part, as PrepareLobbyRoom does it; tests give their own.
  using LobbyStep = std::function<bool(const std::string& lobby, OnlinePlan& plan,
                                       std::shared_ptr<platform::IceLink>& keeper, std::string& error)>;
  // A match the lobby found, for the window to play.
  struct Ready {
    OnlinePlan plan;
    std::shared_ptr<platform::IceLink> keeper;  // the lobby's match: the host's room, the path to the other
  };

  explicit OnlineSetup(LobbyStep step) : step_(std::move(step)) {}

  // Each asks the lobby in the background; false (and nothing asked) while the last is still asked.
  // plan holds the rest of the match's terms: the seed, the input delay, the host's port.
  bool Host(const std::string& lobby, OnlinePlan plan);
  bool Join(const std::string& lobby, const std::string& typedCode, OnlinePlan plan);
  // Without waiting: the match once the lobby has answered, or nothing (still asking, or it failed).
  std::optional<Ready> TakeReady();
  // The match being played, once the window has it: its session's state, whether the lobby paired the
  // host's room, and the session's last word when it ended.
  void Follow(net::SessionState state, bool paired, const std::string& endMessage);
  // The window could not start the match the lobby found.
  void Stop(std::string why);

  Stage GetStage() const { return stage_; }
  bool Hosting() const { return hosting_; }
  // "K7M-Q2P" once the host's room is open; empty otherwise.
  const std::string& Code() const { return code_; }
  std::string Words() const;

 private:
  bool Ask(const std::string& lobby, OnlinePlan plan);
  void Fail(std::string why);

  LobbyStep step_;
  Stage stage_ = Stage::Idle;
  bool hosting_ = false;
  std::string lobby_;
  std::string code_;
  std::string asked_;  // the joiner's code, as the lobby is asked for it
  std::string why_;    // a failure's or an ending's words
  struct Answer {
    bool ok = false;
    OnlinePlan plan;
    std::shared_ptr<platform::IceLink> keeper;
    std::string error;
  };
  std::future<Answer> answer_;
};
