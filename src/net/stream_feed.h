// The host's side of the spectators' stream: the match's terms, then its final ticks in batches, each
// sent again from where the lobby says it stands until it holds them all. Only a state and the bytes
// to send; the caller owns the socket and the clock, and the match never waits for any of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby_message.h"

namespace net {

class StreamFeed {
 public:
  // A batch goes out this often, or as soon as this many ticks are new.
  static constexpr std::uint64_t kBatchMs = 500;
  static constexpr std::size_t kBatchTicks = 40;
  // At most this many datagrams at once, however far behind the lobby is.
  static constexpr std::size_t kMaxDatagrams = 8;

  // The room's code and the host's secret for it; terms as the match was agreed.
  StreamFeed(const RoomSecret& secret, std::string code, std::uint64_t seed, std::uint32_t matchTicks,
             std::vector<std::string> settings);

  // False when the terms do not fit a datagram: such a match is not shown.
  bool Fits() const;
  // The next final tick.
  void Add(const TickCommands& record);
  // The match is over: its last ticks go out marked so.
  void End() { ended_ = true; }

  std::vector<std::string> Due(std::uint64_t nowMs);
  void Receive(std::string_view bytes);

  // The lobby holds every tick of a match that is over, or will take none: nothing more to send.
  bool Done() const;
  // Why the lobby takes nothing more, in words for the log; empty while it takes the stream.
  const std::string& Refusal() const { return refusal_; }
  std::uint32_t Held() const { return held_; }

 private:
  std::string Terms() const;
  std::string TicksFrom(std::uint32_t firstTick, std::uint32_t& next) const;

  RoomSecret secret_;
  StreamTerms terms_;
  std::vector<TickWord> words_;
  std::optional<LobbyCookie> cookie_;
  bool termsHeld_ = false;
  bool ended_ = false;
  bool endHeard_ = false;  // the lobby answered after the end went out with every tick
  bool endSent_ = false;
  std::uint32_t held_ = 0;    // what the lobby last said it holds
  std::uint32_t sentTo_ = 0;  // the ticks sent so far, from 0
  std::optional<std::uint64_t> sentMs_;
  std::string refusal_;
};

}  // namespace net
