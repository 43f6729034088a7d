// The lobby's cookies: a MAC of the client's address and the minute, under a key drawn when the lobby
// starts, so the lobby keeps nothing for an address until it has shown it receives there.
#pragma once

#include <array>
#include <cstdint>

#include "net/lobby_message.h"

namespace lobby {

class CookieMaker {
 public:
  // A cookie holds for this long at least and twice this at most.
  static constexpr std::uint64_t kPeriodMs = 60000;

  CookieMaker();
  net::LobbyCookie Make(const net::LobbyAddress& address, std::uint64_t nowMs) const;
  bool Holds(const net::LobbyCookie& cookie, const net::LobbyAddress& address, std::uint64_t nowMs) const;

 private:
  net::LobbyCookie MakeFor(const net::LobbyAddress& address, std::uint64_t period) const;

  std::array<std::uint8_t, 16> key_{};
};

}  // namespace lobby
