// The rooms whose hosts asked to be listed, as the "Play online..." dialog pages through them: those
// waiting for a player first, then those being played, each by name. A listing lives while its host
// keeps reporting it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "net/lobby_message.h"

namespace lobby {

class PublicRooms {
 public:
  // A listing its host has not reported for this long is dropped, as its room is taken for left.
  static constexpr std::uint64_t kSilentMs = 30000;

  // Lists the room under its code, or updates its listing; the name is sanitised here. False, and not
  // listed, when maxListed rooms are listed and this one is not.
  bool Report(net::PublicRoom room, std::uint64_t nowMs, std::size_t maxListed = SIZE_MAX);
  void Remove(const std::string& code);
  // Drops the listings not reported for kSilentMs.
  void Expire(std::uint64_t nowMs);
  // One page of the list; past the last page, an empty one that says how many there are.
  net::RoomList Page(std::uint16_t page) const;
  std::size_t Size() const { return listings_.size(); }
  // How many pages a list of this many rooms fills.
  static std::uint16_t PagesFor(std::size_t rooms);

 private:
  using Place = std::tuple<net::RoomStage, std::string, std::string>;  // stage, name, code
  struct Listing {
    net::PublicRoom room;
    std::uint64_t heardMs = 0;
  };
  static Place PlaceOf(const net::PublicRoom& room) { return {room.stage, room.name, room.code}; }

  std::unordered_map<std::string, Listing> listings_;
  std::set<Place> order_;
};

}  // namespace lobby
