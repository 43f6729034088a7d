// What the lobby's tests share: a few senders on loopback and secrets told apart by one byte.
#pragma once

#include "net/lobby_message.h"

namespace lobby_test {

inline const net::LobbyAddress kHost{0x7F000001u, 40000};
inline const net::LobbyAddress kJoiner{0x7F000002u, 40001};
inline const net::LobbyAddress kStranger{0x7F000003u, 40002};

inline net::RoomSecret Secret(std::uint8_t fill) {
  net::RoomSecret secret;
  secret.fill(fill);
  return secret;
}

}  // namespace lobby_test
