// The lobby: rooms with codes, each a host waiting and at most one joiner, paired with a fresh key for
// their match and the relay's credentials. It only ever answers a datagram, so it is a function of what
// comes and when; the program around it owns the socket and the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/cookie_maker.h"
#include "lobby/rate_limiter.h"
#include "lobby/room_store.h"
#include "lobby/redis_stream_relay.h"
#include "lobby/spectator_hub.h"
#include "net/lobby_message.h"

namespace lobby {

struct LobbyLimits {
  std::size_t maxRooms = 20000;
  std::size_t maxRoomsPerAddress = 8;
  int createBurst = 5;  // rooms one address may open at once, then one each createRefillMs
  std::uint32_t createRefillMs = 10000;
  int joinBurst = 10;  // codes one address may try at once, then one each joinRefillMs
  std::uint32_t joinRefillMs = 3000;
  std::size_t maxAddresses = 65536;  // addresses each rate limit remembers
  SpectatorLimits spectators;
  int listBurst = 10;  // pages of the public list one address may ask for at once, then one each listRefillMs
  std::uint32_t listRefillMs = 500;
  std::size_t maxPublicRooms = 2000;  // rooms listed at most; a host past them plays unlisted
};

struct LobbyConfig {
  std::string turnServer;  // "HOST:PORT" handed to the players; empty: no relay
  std::string turnSecret;  // coturn's static-auth-secret
  LobbyLimits limits;
};

struct LobbyClock {
  std::uint64_t steadyMs = 0;
  std::int64_t unixSeconds = 0;  // for the relay credentials' expiry
};

std::string ShowAddress(const net::LobbyAddress& address);

class LobbyServer {
 public:
  using Log = std::function<void(const std::string&)>;

  // The rooms in this process's memory.
  LobbyServer(LobbyConfig config, Log log);
  // Streams, when given, reach spectators on every lobby sharing the store.
  LobbyServer(LobbyConfig config, Log log, std::unique_ptr<RoomStore> store,
              std::unique_ptr<RedisStreamRelay> streams = nullptr);

  // The answer to one datagram from `from`, if it is owed one.
  std::optional<std::string> Handle(const net::LobbyAddress& from, std::string_view bytes, const LobbyClock& now);
  // Forgets the rooms left longer than kRoomKeptMs ago.
  void Expire(std::uint64_t nowMs);
  std::size_t Rooms() { return store_->Rooms(); }
  const SpectatorHub& Spectators() const { return spectators_; }

 private:
  std::optional<net::LobbyMessage> Answer(const net::LobbyAddress& from, net::LobbyMessage& request,
                                          const LobbyClock& now);
  std::optional<net::LobbyMessage> Create(const net::LobbyAddress& from, net::CreateRoom& request,
                                          const LobbyClock& now);
  net::LobbyMessage Join(const net::LobbyAddress& from, net::JoinRoom& request, const LobbyClock& now);
  // The host's word that it is still there, from where it spoke: its wait, its report, its stream.
  RoomAnswer KeepRoom(const net::LobbyAddress& from, const std::string& code, const net::RoomSecret& secret,
                      std::uint64_t nowMs);
  // Nothing while the store cannot be reached: the host asks again and its room waits.
  std::optional<net::LobbyMessage> Await(const net::LobbyAddress& from, const net::AwaitPeer& request,
                                         const LobbyClock& now);
  void Leave(const net::LeaveRoom& request, std::uint64_t nowMs);
  // The answer to a host's wait, as the store took it.
  std::optional<net::LobbyMessage> Waited(const std::string& code, const RoomAnswer& waited,
                                          const LobbyClock& now) const;
  std::optional<net::LobbyMessage> Report(const net::LobbyAddress& from, net::ReportRoom& request,
                                          const LobbyClock& now);
  net::LobbyMessage List(const net::LobbyAddress& from, const net::ListRooms& request, const LobbyClock& now);
  net::LobbyMessage Opened(const net::LobbyAddress& from, const RoomAnswer& opened);
  net::LobbyMessage Seated(const net::LobbyAddress& from, const std::string& code, const RoomAnswer& seated,
                           const LobbyClock& now);
  net::Paired PairedWith(const std::string& code, const RoomView& room, const RoomSeat& peer,
                         const LobbyClock& now) const;
  // The relay and fresh credentials for it (empty without a relay).
  net::RelayGiven Relay(const LobbyClock& now) const;
  // The host's stream, on its own socket: it keeps the room as the host's waiting does.
  template <typename Request>
  net::LobbyMessage Stream(const net::LobbyAddress& from, const Request& request, std::uint64_t nowMs);
  net::LobbyMessage Watch(const net::LobbyAddress& from, const net::WatchRoom& request, std::uint64_t nowMs);
  // A refusal for a rate limit, logged once a flood.
  net::LobbyMessage Limited(RateLimiter& limiter, const net::LobbyAddress& from, const char* what);
  // Fresh codes for a room, drawn from the system's random source.
  static std::vector<std::string> NewCodes();

  LobbyConfig config_;
  Log log_;
  CookieMaker cookies_;
  RateLimiter createLimit_;
  RateLimiter joinLimit_;
  std::unique_ptr<RoomStore> store_;
  std::unique_ptr<RedisStreamRelay> streams_;  // after store_, whose connection it uses
  SpectatorHub spectators_;
  RateLimiter listLimit_;
};

}  // namespace lobby
