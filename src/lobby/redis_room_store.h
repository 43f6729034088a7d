// The rooms in Redis, so that any number of lobbies serve the same rooms: a room opened through one
// is joined through another. Each step is one Lua script, so it is atomic and takes one round trip;
// every key expires by itself, on Redis's own clock, which all the lobbies share.
#pragma once

#include <map>
#include <string>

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
  std::string Name() const { return connection_.Name(); }

 private:
  struct Script {
    std::string text;
    std::string sha1;  // hex, as EVALSHA names it
  };

  // Runs one of the scripts with the prefix and the two durations first, then arguments.
  RoomAnswer Run(const char* script, const std::vector<std::string>& arguments, std::uint64_t nowMs);
  RedisReplyPtr Evaluate(const Script& script, const std::vector<std::string>& arguments, std::uint64_t nowMs);
  RoomAnswer Misread(const std::string& what);

  RedisStoreSettings settings_;
  RedisConnection::Log log_;
  RedisConnection connection_;
  std::map<std::string, Script, std::less<>> scripts_;
  std::string misreadSaid_;  // the last odd reply logged, so a run of them is said once
  std::uint64_t lastNowMs_ = 0;
};

}  // namespace lobby
