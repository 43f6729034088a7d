// Rooms in a map by code, with the two indexes the limits need.
#include "lobby/memory_room_store.h"

#include <sodium.h>

namespace lobby {
namespace {

// The secret's raw bytes as a string, because codeBySecret_ is keyed by std::string. The copy runs
// from begin to end, so a zero byte inside the secret is kept.
std::string SecretKey(const net::RoomSecret& secret) { return std::string(secret.begin(), secret.end()); }

RoomAnswer Status(StoreStatus status) { return RoomAnswer{status, {}, {}}; }

}  // namespace

bool SameSecret(const net::RoomSecret& a, const net::RoomSecret& b) {
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The time is not needed: a secret keeps its code until Expire erases the room, so a host that has
// left is still given its old code until then.
RoomAnswer MemoryRoomStore::HostsCode(const net::RoomSecret& secret, std::uint64_t) {
  const auto known = codeBySecret_.find(SecretKey(secret));
  if (known == codeBySecret_.end()) return Status(StoreStatus::NoRoom);
  return RoomAnswer{StoreStatus::Done, known->second, {}};
}

RoomAnswer MemoryRoomStore::Open(const NewRoom& room, std::uint64_t nowMs) {
  // A host repeating its request gets the room it already holds before any limit is checked, so a
  // repeat neither opens a second room nor fails as full.
  RoomAnswer known = HostsCode(room.host.secret, nowMs);
  if (known.status == StoreStatus::Done) {
    known.again = true;
    return known;
  }
  if (rooms_.size() >= room.maxRooms) return Status(StoreStatus::Full);
  const auto held = roomsByIp_.find(room.host.address.ip);
  if (held != roomsByIp_.end() && held->second >= room.maxRoomsPerAddress) return Status(StoreStatus::AddressFull);
  // The candidate codes are tried in order and the first unused one is taken; an empty list, or
  // one whose codes are all in use, ends in NoFreeCode.
  for (const std::string& code : room.codes) {
    if (rooms_.contains(code)) continue;
    // The opening IP is stored apart from the host's address because Await may change that
    // address, while Expire must lower the same counter that is raised here.
    rooms_.emplace(code, Room{room.host, room.host.address.ip, std::nullopt, room.key, nowMs, std::nullopt});
    codeBySecret_.emplace(SecretKey(room.host.secret), code);
    ++roomsByIp_[room.host.address.ip];
    return RoomAnswer{StoreStatus::Done, code, {}};
  }
  return Status(StoreStatus::NoFreeCode);
}

RoomAnswer MemoryRoomStore::Find(const std::string& code, std::uint64_t nowMs) {
  const auto found = rooms_.find(code);
  if (found == rooms_.end()) return Status(StoreStatus::NoRoom);
  return Answer(found->second, nowMs);
}

RoomAnswer MemoryRoomStore::Seat(const std::string& code, const RoomSeat& joiner, std::uint64_t nowMs) {
  const auto found = rooms_.find(code);
  if (found == rooms_.end()) return Status(StoreStatus::NoRoom);
  Room& room = found->second;
  // A joiner repeating its request is known by its secret and answered again even if the host has
  // since left. A new one is refused first for a host that left, then for a taken seat.
  const bool again = room.joiner && SameSecret(room.joiner->secret, joiner.secret);
  if (!again) {
    if (nowMs >= LeftAt(room)) return Status(StoreStatus::HostLeft);
    if (room.joiner) return Status(StoreStatus::Taken);
    room.joiner = joiner;
  }
  RoomAnswer seated = Answer(room, nowMs);
  seated.again = again;
  return seated;
}

RoomAnswer MemoryRoomStore::Await(const std::string& code, const RoomSeat& host, std::uint64_t nowMs) {
  Room* room = HostsRoom(code, host.secret);
  if (!room || room->leftMs) return Status(StoreStatus::NoRoom);
  room->hostHeardMs = nowMs;
  room->host.address = host.address;
  return Answer(*room, nowMs);
}

StoreStatus MemoryRoomStore::Leave(const std::string& code, const net::RoomSecret& secret, std::uint64_t nowMs) {
  Room* room = HostsRoom(code, secret);
  if (!room || room->leftMs) return StoreStatus::NoRoom;
  // The room itself stays until Expire, so Find and a repeated Seat can still show it as left; its
  // public listing goes at once.
  room->leftMs = nowMs;
  publicRooms_.Remove(code);
  return StoreStatus::Done;
}

std::vector<std::string> MemoryRoomStore::Expire(std::uint64_t nowMs) {
  publicRooms_.Expire(nowMs);
  std::vector<std::string> expired;
  for (auto it = rooms_.begin(); it != rooms_.end();) {
    if (nowMs < LeftAt(it->second) + kRoomKeptMs) {
      ++it;
      continue;
    }
    expired.push_back(it->first);
    publicRooms_.Remove(it->first);
    codeBySecret_.erase(SecretKey(it->second.host.secret));
    // The counter goes at zero, so roomsByIp_ holds no address without rooms. This and the lines
    // above read the room, so they must run before it is erased.
    const auto held = roomsByIp_.find(it->second.ownerIp);
    if (held != roomsByIp_.end() && --held->second == 0) roomsByIp_.erase(held);
    it = rooms_.erase(it);
  }
  return expired;
}

StoreStatus MemoryRoomStore::Publish(net::PublicRoom room, std::size_t maxListed, std::uint64_t nowMs) {
  return publicRooms_.Report(std::move(room), nowMs, maxListed) ? StoreStatus::Done : StoreStatus::Full;
}

MemoryRoomStore::Room* MemoryRoomStore::HostsRoom(const std::string& code, const net::RoomSecret& secret) {
  const auto found = rooms_.find(code);
  if (found == rooms_.end() || !SameSecret(found->second.host.secret, secret)) return nullptr;
  return &found->second;
}

// The moment the host said it left or, failing that, the moment its silence counts as leaving,
// which Await pushes forward.
std::uint64_t MemoryRoomStore::LeftAt(const Room& room) {
  return room.leftMs ? *room.leftMs : room.hostHeardMs + kHostSilentMs;
}

RoomAnswer MemoryRoomStore::Answer(const Room& room, std::uint64_t nowMs) {
  return RoomAnswer{StoreStatus::Done, {}, RoomView{room.host, room.joiner, room.key, nowMs >= LeftAt(room)}};
}

}  // namespace lobby
