/*
 * Keeps a listing in two places: in a map by code, for lookup, and as a stage, name and code tuple
 * in an ordered set, which gives the list its order. Report, Remove and Expire change both
 * together, and Page walks the set and fetches the rooms from the map.
 */
#include "lobby/public_rooms.h"

#include <algorithm>
#include <iterator>

namespace lobby {

bool PublicRooms::Report(net::PublicRoom room, std::uint64_t nowMs, std::size_t maxListed) {
  room.name = net::SanitisedRoomName(room.name);
  const auto found = listings_.find(room.code);
  if (found != listings_.end()) {
    // The old place is worked out from the stored room before that is overwritten; otherwise a
    // changed name or stage would leave a stale entry in order_.
    order_.erase(PlaceOf(found->second.room));
    found->second = Listing{room, nowMs};
  } else {
    if (listings_.size() >= maxListed) return false;
    listings_.emplace(room.code, Listing{room, nowMs});
  }
  order_.insert(PlaceOf(room));
  return true;
}

void PublicRooms::Remove(const std::string& code) {
  const auto found = listings_.find(code);
  if (found == listings_.end()) return;
  order_.erase(PlaceOf(found->second.room));
  listings_.erase(found);
}

void PublicRooms::Expire(std::uint64_t nowMs) {
  for (auto it = listings_.begin(); it != listings_.end();) {
    if (nowMs - it->second.heardMs < kSilentMs) {
      ++it;
      continue;
    }
    order_.erase(PlaceOf(it->second.room));
    it = listings_.erase(it);
  }
}

net::RoomList PublicRooms::Page(std::uint16_t page) const {
  net::RoomList list;
  list.page = page;
  list.pages = PagesFor(order_.size());
  if (page >= list.pages) return list;
  auto place = std::next(order_.begin(), static_cast<std::ptrdiff_t>(page * net::kPublicRoomsPerPage));
  for (; place != order_.end() && list.rooms.size() < net::kPublicRoomsPerPage; ++place) {
    list.rooms.push_back(listings_.at(std::get<2>(*place)).room);
  }
  return list;
}

std::uint16_t PublicRooms::PagesFor(std::size_t rooms) {
  // Rounds up, so one room more than a full page starts another page.
  const std::size_t pages = (rooms + net::kPublicRoomsPerPage - 1) / net::kPublicRoomsPerPage;
  return static_cast<std::uint16_t>(std::min<std::size_t>(pages, UINT16_MAX));
}

}  // namespace lobby
