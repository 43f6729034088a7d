// The spectators' streams shared through Redis, so that a spectator on any lobby follows a match hosted
// through another. The host's lobby appends what its hub takes to the room's stream in Redis (its terms,
// then its runs, 8 bytes each, as the hub keeps them), so the host still sends one stream however many
// watch and wherever. A lobby asked about a room whose host streams elsewhere keeps a copy of that
// stream in its own hub and brings it up to date from Redis at most every kRefreshMs, and only while
// its spectators ask: one round trip for every new tick since, read in bounded slices. A copy nobody
// asks about is forgotten; Redis forgets a stream with its room.
//
// Pulling on the spectators' pace, rather than a subscription per room, costs Redis nothing for rooms
// nobody watches remotely, needs no second connection per room, and a late spectator's catch-up is the
// same read as a live one's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "lobby/redis_connection.h"
#include "lobby/redis_room_store.h"
#include "lobby/redis_script.h"
#include "lobby/spectator_hub.h"
#include "net/lobby_message.h"

namespace lobby {

class RedisStreamRelay {
 public:
  using Log = std::function<void(const std::string&)>;

  // A copy is brought up to date at most this often: its spectators ask every 250 ms.
  static constexpr std::uint64_t kRefreshMs = 200;
  // A copy no spectator asked about for this long is forgotten.
  static constexpr std::uint64_t kCopyKeptMs = 60000;
  // Each read of a stream's runs takes at most this many bytes, and one refresh at most kMostSlices.
  static constexpr std::size_t kSliceBytes = 64 * 1024;
  static constexpr int kMostSlices = 8;

  // The connection is the room store's, so a lost Redis is said once.
  RedisStreamRelay(RedisConnection& connection, const RedisStoreSettings& settings, SpectatorLimits limits, Log log);

  // After this lobby's hub took its host's terms or ticks: what Redis does not hold yet goes to it.
  void Put(const SpectatorHub& hub, const std::string& code, std::uint64_t nowMs);
  // Before the hub answers a spectator: a room hosted through another lobby brought up to date. False
  // when Redis cannot be reached and the hub has nothing for this request.
  bool Bring(SpectatorHub& hub, const net::WatchRoom& request, std::uint64_t nowMs);
  // Forgets the copies nobody watches, and this lobby's own streams once Redis has forgotten their room.
  void Expire(SpectatorHub& hub, std::uint64_t nowMs);

  std::size_t Copies() const { return copies_.size(); }

 private:
  // A stream whose host streams through this lobby: how much of it Redis holds.
  struct Hosted {
    std::uint32_t relayed = 0;
    bool termsWritten = false;
    bool endedWritten = false;
    bool full = false;
    std::uint64_t heardMs = 0;
  };
  // A copy of a stream hosted elsewhere: how far into its runs it has read.
  struct Copy {
    std::size_t bytesRead = 0;
    net::TickWord lastWord = 0;
    std::uint64_t refreshedMs = 0;
    std::uint64_t askedMs = 0;
    bool full = false;  // the hub takes no more of it
  };
  // What one read of a stream gave.
  struct Read {
    std::string terms;
    std::uint32_t held = 0;
    bool ended = false;
    std::string runs;
    std::size_t length = 0;  // of all its runs in Redis
  };

  // One round trip of runs from the hub; false when nothing is left to send or Redis cannot take it.
  bool PutSlice(const SpectatorHub& hub, const std::string& code, Hosted& hosted, std::uint64_t nowMs);
  // False when Redis cannot be reached.
  bool Refresh(SpectatorHub& hub, const std::string& code, std::uint64_t nowMs);
  // Takes one read into the hub's copy; whether runs are left to read.
  bool Take(SpectatorHub& hub, const std::string& code, Copy& copy, const Read& read);
  std::vector<std::string> Arguments(const std::string& code, std::vector<std::string> more) const;
  void Misread(const std::string& what);

  RedisConnection& connection_;
  RedisStoreSettings settings_;
  SpectatorLimits limits_;
  Log log_;
  RedisScript put_;
  RedisScript fetch_;
  std::unordered_map<std::string, Hosted> hosted_;
  std::unordered_map<std::string, Copy> copies_;
  std::string misreadSaid_;
};

}  // namespace lobby
