// A spectator's side of the lobby: greet, ask for the match's terms, then for its final ticks, a few
// windows at once while far behind and every quarter second at the live edge. Only a state and the
// bytes to send; the caller owns the socket and the clock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby_message.h"

namespace net {

class WatchClient {
 public:
  enum class State {
    Asking,    // greeting the lobby, or asking for the match's terms
    Watching,  // the terms are known; ticks come
    Failed,
  };
  static constexpr std::uint64_t kResendMs = 250;
  // A room whose match has not begun is asked again this often.
  static constexpr std::uint64_t kNotBegunMs = 1000;
  static constexpr std::uint64_t kGiveUpMs = 5000;
  // A stream that has not grown for this long has stopped (its host's game killed): more than the
  // longest a match holds for a player to come back.
  static constexpr std::uint64_t kStalledMs = 90000;
  // Every answer holds at least this many ticks from where it was asked (runs are at least a tick
  // each), so windows this far apart leave no gap; this many are asked for at once.
  static constexpr std::uint32_t kWindowTicks = kMaxStreamRuns;
  static constexpr int kWindows = 16;

  WatchClient(std::string lobbyName, const RoomSecret& secret, std::string code, std::uint64_t nowMs);

  std::vector<std::string> Due(std::uint64_t nowMs);
  void Receive(std::string_view bytes, std::uint64_t nowMs);

  State GetState() const { return state_; }
  const std::string& Error() const { return error_; }
  // Told once the lobby said the room's match has not begun yet.
  bool NotBegun() const { return notBegun_; }
  const WatchTerms& Terms() const { return terms_; }
  // Every final tick received, from 0 on without a gap.
  const std::vector<TickCommands>& Ticks() const { return ticks_; }
  // Where the live edge stood at the lobby's last word.
  std::uint32_t LiveEdge() const { return held_; }
  // The stream has ended and every tick of it is here.
  bool Complete() const { return ended_ && ticks_.size() == held_; }

 private:
  WatchRoom Request() const;
  void Take(const WatchTicks& answer, std::uint64_t nowMs);
  void Fail(std::string error);

  std::string lobbyName_;
  RoomSecret secret_;
  std::string code_;
  State state_ = State::Asking;
  std::optional<LobbyCookie> cookie_;
  WatchTerms terms_;
  std::vector<TickCommands> ticks_;
  std::map<std::uint32_t, std::vector<TickCommands>> ahead_;  // windows that came before the ones before them
  std::uint32_t held_ = 0;
  bool ended_ = false;
  bool notBegun_ = false;
  int outstanding_ = 0;
  std::optional<std::uint64_t> sentMs_;
  std::uint64_t heardMs_;
  std::uint64_t grewMs_;
  std::string error_;
};

}  // namespace net
