// A game's question to the lobby for its public rooms: greet, then ask page after page until the list
// is all there (or kMaxPages are), each request sent again until it is answered. Only a state and the
// bytes to send; the caller owns the socket and the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby_message.h"

namespace net {

class RoomListQuery {
 public:
  // More than a window can show: the rest waits for the next refresh.
  static constexpr std::uint16_t kMaxPages = 5;

  // lobbyName is the lobby as the player gave it, for the messages.
  RoomListQuery(std::string lobbyName, std::uint64_t nowMs);

  // The datagram to send now, if any.
  std::optional<std::string> Due(std::uint64_t nowMs);
  void Receive(std::string_view bytes, std::uint64_t nowMs);

  bool Asking() const { return !done_ && error_.empty(); }
  const std::vector<PublicRoom>& Rooms() const { return rooms_; }  // once done
  const std::string& Error() const { return error_; }             // once failed, in a player's words

 private:
  std::string lobbyName_;
  std::optional<LobbyCookie> cookie_;
  std::uint16_t page_ = 0;
  std::vector<PublicRoom> rooms_;
  bool done_ = false;
  std::string error_;
  std::optional<std::uint64_t> sentMs_;
  std::uint64_t heardMs_;
};

// One line of the list as the simulator prints it and the dialog shows it:
// "K7M-Q2P  waiting for a player  Ana's room" or "K7M-Q2P  playing 3:1 after 1:35  Bo".
std::string ShowPublicRoom(const PublicRoom& room);

}  // namespace net
