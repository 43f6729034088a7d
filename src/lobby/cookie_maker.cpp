// Cookies from libsodium's crypto_auth, cut to 16 bytes: forging one is still 2^128 tries.
#include "lobby/cookie_maker.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>

#include "base/little_endian.h"

namespace lobby {

CookieMaker::CookieMaker() {
  // Safe to call again; it is what makes the random source ready.
  if (sodium_init() < 0) std::abort();
  crypto_auth_keygen(key_.data());
}

net::LobbyCookie CookieMaker::MakeFor(const net::LobbyAddress& address, std::uint64_t period) const {
  std::string message;
  AppendLittleEndian(message, address.ip, 4);
  AppendLittleEndian(message, address.port, 2);
  AppendLittleEndian(message, period, 8);
  unsigned char mac[crypto_auth_BYTES];
  crypto_auth(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(), key_.data());
  net::LobbyCookie cookie;
  std::copy(mac, mac + cookie.size(), cookie.begin());
  return cookie;
}

net::LobbyCookie CookieMaker::Make(const net::LobbyAddress& address, std::uint64_t nowMs) const {
  return MakeFor(address, nowMs / kPeriodMs);
}

bool CookieMaker::Holds(const net::LobbyCookie& cookie, const net::LobbyAddress& address, std::uint64_t nowMs) const {
  const std::uint64_t period = nowMs / kPeriodMs;
  for (std::uint64_t p : {period, period == 0 ? period : period - 1}) {
    const net::LobbyCookie expected = MakeFor(address, p);
    if (sodium_memcmp(expected.data(), cookie.data(), cookie.size()) == 0) return true;
  }
  return false;
}

}  // namespace lobby
