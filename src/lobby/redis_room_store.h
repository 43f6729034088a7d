// The rooms in Redis, so that any number of lobbies serve the same rooms: a room opened through one
// is joined through another. Each step is one Lua script, so it is atomic and takes one round trip;
// every key expires by itself, on Redis's own clock, which all the lobbies share.
//
// A waiting host asks once a second, so its waits are answered from this lobby's own record of the
// room while nothing has changed in it: a step through any lobby that seats a joiner or leaves the room
// publishes the room's code on the channel of the lobby the host waits through, which then asks Redis
// again. The waits heard reach Redis as keep-alives, a batch in one round trip every few seconds.
// Likewise a public room's listing is written again only when it changes or every few seconds, and
// each page of the list is one script.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "lobby/redis_connection.h"
#include "lobby/room_store.h"

namespace lobby {

struct RedisStoreSettings {
  std::string host;
  std::uint16_t port = 6379;
  std::string password;  // empty: none
  std::string keyPrefix = "gridbrawl:";  // several games, or tests, may share one Redis
  std::uint64_t hostSilentMs = kHostSilentMs;
  std::uint64_t roomKeptMs = kRoomKeptMs;
};

class RedisRoomStore final : public RoomStore {
 public:
  RedisRoomStore(RedisStoreSettings settings, RedisConnection::Log log);

  RoomAnswer HostsCode(const net::RoomSecret& secret, std::uint64_t nowMs) override;
  RoomAnswer Open(const NewRoom& room, std::uint64_t nowMs) override;
  RoomAnswer Find(const std::string& code, std::uint64_t nowMs) override;
  RoomAnswer Seat(const std::string& code, const RoomSeat& joiner, std::uint64_t nowMs) override;
  RoomAnswer Await(const std::string& code, const RoomSeat& host, std::uint64_t nowMs) override;
  StoreStatus Leave(const std::string& code, const net::RoomSecret& secret, std::uint64_t nowMs) override;
  std::vector<std::string> Expire(std::uint64_t nowMs) override;
  std::size_t Rooms() override;
  StoreStatus Publish(net::PublicRoom room, std::size_t maxListed, std::uint64_t nowMs) override;
  std::optional<net::RoomList> Listed(std::uint16_t page, std::uint64_t nowMs) override;
  std::string Name() const { return connection_.Name(); }
  // For the spectators' streams, which travel on the same connection.
  RedisConnection& Connection() { return connection_; }
  const RedisStoreSettings& Settings() const { return settings_; }

 private:
  struct Script {
    std::string text;
    std::string sha1;  // hex, as EVALSHA names it
  };

  // A room whose host waits through this lobby, as Redis last answered a wait in it.
  struct Waiting {
    RoomView room;
    std::uint64_t heardMs = 0;    // the host's last wait here
    std::uint64_t writtenMs = 0;  // when Redis last heard of it
  };

  // A listing as this lobby last wrote it to Redis.
  struct Published {
    net::PublicRoom room;
    std::uint64_t writtenMs = 0;
  };

  // Runs one of the scripts with the prefix, the two durations and the lobby's name first, then arguments.
  RoomAnswer Run(const char* script, const std::vector<std::string>& arguments, std::uint64_t nowMs);
  std::vector<std::string> Call(const Script& script, const std::vector<std::string>& arguments) const;
  RedisReplyPtr Evaluate(const Script& script, const std::vector<std::string>& arguments, std::uint64_t nowMs);
  RoomAnswer Read(const RedisReplyPtr& reply);
  RoomAnswer Misread(const std::string& what);
  std::optional<net::RoomList> ReadList(const RedisReplyPtr& reply, std::uint16_t page);
  // How long a listing stays after it was written: a host's silence, and the time between two writes.
  std::uint64_t ListingMs() const { return settings_.hostSilentMs + KeepAliveMs(); }
  // Forgets the listings written too long ago to be in Redis still, every few seconds.
  void ForgetPublished(std::uint64_t nowMs);
  // The wait answered here, if the room is at hand, unchanged and the host where it was.
  const RoomView* WaitingRoom(const std::string& code, const RoomSeat& host, std::uint64_t nowMs);
  // Keeps the room at hand after Redis answered a wait in it, while it waits for a joiner or is played.
  void Remember(const std::string& code, const RoomAnswer& waited, std::uint64_t heardMs, std::uint64_t nowMs);
  // Forgets the rooms named on the channel, and all of them after a new connection, which may have
  // missed some.
  void TakeNotices(std::uint64_t nowMs);
  // The keep-alives of the rooms heard from since Redis last heard of them, when that is a while ago:
  // a slice of them, pipelined.
  void KeepAlive(std::uint64_t nowMs);
  std::uint64_t KeepAliveMs() const;

  RedisStoreSettings settings_;
  RedisConnection::Log log_;
  RedisConnection connection_;
  std::map<std::string, Script, std::less<>> scripts_;
  std::string lobbyName_;  // random, this lobby's channel's name
  std::unordered_map<std::string, Waiting> waiting_;
  std::unordered_map<std::string, Published> published_;
  std::optional<std::uint64_t> publishedSweptMs_;
  std::uint64_t connectionsSeen_ = 0;
  std::optional<std::uint64_t> slicedMs_;  // when the last slice of keep-alives went
  std::string misreadSaid_;  // the last odd reply logged, so a run of them is said once
  std::uint64_t lastNowMs_ = 0;
};

}  // namespace lobby
