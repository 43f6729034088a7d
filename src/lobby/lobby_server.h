// The lobby: rooms with codes, each a host waiting and at most one joiner, paired with a fresh key for
// their match and the relay's credentials. It only ever answers a datagram, so it is a function of what
// comes and when; the program around it owns the socket and the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "lobby/cookie_maker.h"
#include "lobby/public_rooms.h"
#include "lobby/rate_limiter.h"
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
  int listBurst = 10;  // pages of the public list one address may ask for at once, then one each listRefillMs
  std::uint32_t listRefillMs = 500;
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

// A host that has not asked for this long has left its room.
constexpr std::uint64_t kHostSilentMs = 30000;
// A code stays taken this long after its room was left, so a late joiner is told the host left rather
// than meet a stranger's new room.
constexpr std::uint64_t kRoomKeptMs = 10 * 60 * 1000;

std::string ShowAddress(const net::LobbyAddress& address);

class LobbyServer {
 public:
  using Log = std::function<void(const std::string&)>;

  LobbyServer(LobbyConfig config, Log log);

  // The answer to one datagram from `from`, if it is owed one.
  std::optional<std::string> Handle(const net::LobbyAddress& from, std::string_view bytes, const LobbyClock& now);
  // Forgets the rooms left longer than kRoomKeptMs ago.
  void Expire(std::uint64_t nowMs);
  std::size_t Rooms() const { return rooms_.size(); }

 private:
  struct Joiner {
    net::RoomSecret secret{};
    net::LobbyAddress address;
    std::string blob;
  };
  struct Room {
    net::RoomSecret hostSecret{};
    net::LobbyAddress host;  // where the host last asked from
    std::uint32_t ownerIp = 0;  // where it opened the room from, as counted against its address
    std::string hostBlob;
    std::optional<Joiner> joiner;
    net::MatchKey key{};
    std::uint64_t hostHeardMs = 0;
    std::optional<std::uint64_t> leftMs;  // when the host said it left
  };

  std::optional<net::LobbyMessage> Answer(const net::LobbyAddress& from, net::LobbyMessage& request,
                                          const LobbyClock& now);
  net::LobbyMessage Create(const net::LobbyAddress& from, net::CreateRoom& request, const LobbyClock& now);
  net::LobbyMessage Join(const net::LobbyAddress& from, net::JoinRoom& request, const LobbyClock& now);
  net::LobbyMessage Await(const net::LobbyAddress& from, const net::AwaitPeer& request, const LobbyClock& now);
  void Leave(const net::LeaveRoom& request, std::uint64_t nowMs);
  net::LobbyMessage Report(const net::LobbyAddress& from, net::ReportRoom& request, const LobbyClock& now);
  net::LobbyMessage List(const net::LobbyAddress& from, const net::ListRooms& request, const LobbyClock& now);
  // The room the host with this secret holds under code, if any.
  Room* HostsRoom(const std::string& code, const net::RoomSecret& secret);
  std::uint64_t LeftAt(const Room& room) const;
  net::Paired PairedWith(const std::string& code, const Room& room, const net::LobbyAddress& peer,
                         const std::string& peerBlob, const LobbyClock& now) const;
  // A refusal for a rate limit, logged once a flood.
  net::LobbyMessage Limited(RateLimiter& limiter, const net::LobbyAddress& from, const char* what);
  std::optional<std::string> NewCode();

  LobbyConfig config_;
  Log log_;
  CookieMaker cookies_;
  RateLimiter createLimit_;
  RateLimiter joinLimit_;
  RateLimiter listLimit_;
  PublicRooms publicRooms_;
  std::unordered_map<std::string, Room> rooms_;
  std::unordered_map<std::string, std::string> codeBySecret_;  // a host's secret's bytes to its room
  std::unordered_map<std::uint32_t, std::size_t> roomsByIp_;
};

}  // namespace lobby
