// What the lobby keeps about its rooms, behind one narrow face: in this process's memory, or in a store
// that several lobbies share. Each operation is one step nobody can cut in two, so two lobbies asked at
// once never seat two joiners in one room nor give one code to two hosts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/lobby_message.h"

namespace lobby {

// A host that has not asked for this long has left its room.
constexpr std::uint64_t kHostSilentMs = 30000;
// A code stays taken this long after its room was left, so a late joiner is told the host left rather
// than meet a stranger's new room.
constexpr std::uint64_t kRoomKeptMs = 10 * 60 * 1000;

// One player's place in a room: its secret, where it last asked from, what it hands the other.
struct RoomSeat {
  net::RoomSecret secret{};
  net::LobbyAddress address;
  std::string blob;
};

// A room as the store holds it.
struct RoomView {
  RoomSeat host;
  std::optional<RoomSeat> joiner;
  net::MatchKey key{};
  bool left = false;  // the host said it left, or has been silent for kHostSilentMs
};

struct NewRoom {
  RoomSeat host;
  net::MatchKey key{};
  std::vector<std::string> codes;  // fresh codes, tried in turn until one is free
  std::size_t maxRooms = 0;
  std::size_t maxRoomsPerAddress = 0;  // rooms opened from the host's IP address, left ones too
};

enum class StoreStatus {
  Done,
  NoRoom,       // no such room, or not this host's
  HostLeft,     // a joiner came after the host left
  Taken,        // another joiner holds the seat
  Full,         // maxRooms are open
  AddressFull,  // the host's address holds maxRoomsPerAddress
  NoFreeCode,   // every code offered is taken
  Unavailable,  // the store cannot be reached: nothing changed
};

struct RoomAnswer {
  StoreStatus status = StoreStatus::Unavailable;
  std::string code;  // HostsCode, Open: the room's code
  RoomView room;     // Find, Seat, Await: the room after the step
  bool again = false;  // Open: the host's own room already; Seat: the joiner's own seat already
};

class RoomStore {
 public:
  virtual ~RoomStore() = default;

  // The code of the room the host with this secret opened, while its code is kept.
  virtual RoomAnswer HostsCode(const net::RoomSecret& secret, std::uint64_t nowMs) = 0;
  // A room under the first free code offered; a secret that already holds a room gets its code again.
  virtual RoomAnswer Open(const NewRoom& room, std::uint64_t nowMs) = 0;
  virtual RoomAnswer Find(const std::string& code, std::uint64_t nowMs) = 0;
  // Seats the joiner unless the room is gone, left, or held by another joiner; the same joiner again
  // keeps its seat.
  virtual RoomAnswer Seat(const std::string& code, const RoomSeat& joiner, std::uint64_t nowMs) = 0;
  // The host's keep-alive, from host.address (its blob is not read): NoRoom unless host.secret holds
  // the room and has not said it left.
  virtual RoomAnswer Await(const std::string& code, const RoomSeat& host, std::uint64_t nowMs) = 0;
  virtual StoreStatus Leave(const std::string& code, const net::RoomSecret& secret, std::uint64_t nowMs) = 0;
  // Forgets the rooms left kRoomKeptMs ago or longer, and names those it forgot; a store that expires
  // them by itself names none, and uses the call to look after its connection.
  virtual std::vector<std::string> Expire(std::uint64_t nowMs) = 0;
  virtual std::size_t Rooms() = 0;

  // Lists a public room under its code, or updates its listing, with its name sanitised; the listing
  // goes when its room is left or expires, or once it has not been published for a host's silence.
  // Full when maxListed rooms are listed and this one is not.
  virtual StoreStatus Publish(net::PublicRoom room, std::size_t maxListed, std::uint64_t nowMs) = 0;
  // One page of the public list, waiting rooms first, then those being played, each by name; past the
  // last page, an empty one that says how many there are. Nothing while the store cannot be reached.
  virtual std::optional<net::RoomList> Listed(std::uint16_t page, std::uint64_t nowMs) = 0;
};

}  // namespace lobby
