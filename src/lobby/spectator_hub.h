// The lobby's spectators: each room's stream of final ticks as its host sends them, kept for the
// room's life, and the spectators who read it, each at its own pace. Nothing a spectator sends changes
// a stream; the match itself never passes through the lobby.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/lobby_message.h"

namespace lobby {

struct SpectatorLimits {
  std::size_t perRoom = 64;
  std::size_t total = 10000;
  std::size_t perAddress = 16;  // places one IPv4 address may hold, in all rooms
  // Two hours of play at 25 ms a tick; past it a stream stops growing.
  std::uint32_t ticksPerStream = 2 * 60 * 60 * 40;
  // All the streams' runs together, 8 bytes each: 128 MB. Past it no stream grows.
  std::size_t runsInAll = std::size_t{1} << 24;
};

// A spectator that has not asked for this long has gone, and its place is free.
constexpr std::uint64_t kSpectatorSilentMs = 5000;

class SpectatorHub {
 public:
  using Log = std::function<void(const std::string&)>;

  SpectatorHub(SpectatorLimits limits, Log log);

  // The host's terms and ticks; the caller has checked that it is the room's host.
  net::LobbyMessage Terms(const net::StreamTerms& terms);
  net::LobbyMessage Ticks(const net::StreamTicks& ticks);
  // A spectator's request from the address of `ip`; roomOpen tells a room that has not begun from none.
  net::LobbyMessage Watch(std::uint32_t ip, const net::WatchRoom& request, bool roomOpen, std::uint64_t nowMs);
  // The room is gone: its stream, and its spectators' places.
  void Forget(const std::string& code);
  // Frees the places of spectators silent for kSpectatorSilentMs.
  void Expire(std::uint64_t nowMs);

  std::size_t Streams() const { return streams_.size(); }
  bool Shows(const std::string& code) const { return streams_.contains(code); }
  std::size_t Spectators() const { return spectators_.size(); }
  std::size_t RunsHeld() const { return runsHeld_; }

 private:
  // A run of ticks with one record, up to the next run's first tick or the stream's end.
  struct StoredRun {
    std::uint32_t firstTick = 0;
    net::TickWord word = 0;
  };
  struct Stream {
    net::WatchTerms terms;
    std::vector<StoredRun> runs;
    std::uint32_t ticks = 0;
    bool ended = false;
    bool fullTold = false;
    std::size_t spectators = 0;
  };
  struct Spectator {
    std::string code;
    std::uint32_t ip = 0;
    std::uint64_t heardMs = 0;
  };

  void Append(const std::string& code, Stream& stream, const net::StreamTicks& ticks);
  // A place for the spectator with this secret in the room, or the refusal.
  std::optional<net::LobbyRefusal> Seat(const std::string& secret, std::uint32_t ip, const std::string& code,
                                        Stream& stream, std::uint64_t nowMs);
  void Unseat(std::unordered_map<std::string, Spectator>::iterator place);
  net::WatchTicks TicksFrom(const std::string& code, const Stream& stream, std::uint32_t fromTick) const;

  SpectatorLimits limits_;
  Log log_;
  std::unordered_map<std::string, Stream> streams_;
  std::unordered_map<std::string, Spectator> spectators_;  // by the spectator's secret's bytes
  std::unordered_map<std::uint32_t, std::size_t> placesByIp_;
  std::size_t runsHeld_ = 0;
};

}  // namespace lobby
