// The rooms in this process's memory: the lobby alone on its machine.
#pragma once

#include <unordered_map>

#include "lobby/public_rooms.h"
#include "lobby/room_store.h"

namespace lobby {

class MemoryRoomStore final : public RoomStore {
 public:
  RoomAnswer HostsCode(const net::RoomSecret& secret, std::uint64_t nowMs) override;
  RoomAnswer Open(const NewRoom& room, std::uint64_t nowMs) override;
  RoomAnswer Find(const std::string& code, std::uint64_t nowMs) override;
  RoomAnswer Seat(const std::string& code, const RoomSeat& joiner, std::uint64_t nowMs) override;
  RoomAnswer Await(const std::string& code, const RoomSeat& host, std::uint64_t nowMs) override;
  StoreStatus Leave(const std::string& code, const net::RoomSecret& secret, std::uint64_t nowMs) override;
  std::vector<std::string> Expire(std::uint64_t nowMs) override;
  std::size_t Rooms() override { return rooms_.size(); }
  StoreStatus Publish(net::PublicRoom room, std::size_t maxListed, std::uint64_t nowMs) override;
  std::optional<net::RoomList> Listed(std::uint16_t page, std::uint64_t) override { return publicRooms_.Page(page); }

 private:
  struct Room {
    RoomSeat host;
    std::uint32_t ownerIp = 0;  // where it opened the room from, as counted against its address
    std::optional<RoomSeat> joiner;
    net::MatchKey key{};
    std::uint64_t hostHeardMs = 0;
    std::optional<std::uint64_t> leftMs;  // when the host said it left
  };

  // The room the host with this secret holds under code, if any.
  Room* HostsRoom(const std::string& code, const net::RoomSecret& secret);
  static std::uint64_t LeftAt(const Room& room);
  static RoomAnswer Answer(const Room& room, std::uint64_t nowMs);

  std::unordered_map<std::string, Room> rooms_;
  std::unordered_map<std::string, std::string> codeBySecret_;  // a host's secret's bytes to its room
  std::unordered_map<std::uint32_t, std::size_t> roomsByIp_;
  PublicRooms publicRooms_;
};

// Whether two secrets are the same, in a time that does not tell how much of them matched.
bool SameSecret(const net::RoomSecret& a, const net::RoomSecret& b);

}  // namespace lobby
