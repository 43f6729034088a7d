// Cookies from libsodium's SipHash-2-4 with its 128-bit output, the keyed function the kernel's own
// SYN cookies use: short inputs are what it is for, and it costs a fraction of an HMAC on every
// request. Forging one without the key is 2^128 tries.
#include "lobby/cookie_maker.h"

#include <sodium.h>

#include <cstdlib>

#include "base/little_endian.h"

namespace lobby {

CookieMaker::CookieMaker() {
  // Safe to call again; it is what makes the random source ready.
  if (sodium_init() < 0) std::abort();
  randombytes_buf(key_.data(), key_.size());
}

net::LobbyCookie CookieMaker::MakeFor(const net::LobbyAddress& address, std::uint64_t period) const {
  std::string message;
  AppendLittleEndian(message, address.ip, 4);
  AppendLittleEndian(message, address.port, 2);
  AppendLittleEndian(message, period, 8);
  net::LobbyCookie cookie;
  static_assert(sizeof cookie == crypto_shorthash_siphashx24_BYTES && sizeof key_ == crypto_shorthash_siphashx24_KEYBYTES);
  crypto_shorthash_siphashx24(cookie.data(), reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                              key_.data());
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
