// The relay's short-lived credentials in coturn's shared-secret scheme (use-auth-secret): the user name
// is the time they expire, the password the base64 HMAC-SHA1 of that name under the secret.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lobby {

// Long enough for a match and its rejoins, short enough that a leaked pair soon goes stale.
constexpr std::int64_t kTurnCredentialSeconds = 3600;

struct TurnCredentials {
  std::string user;
  std::string password;
};

// The pair that holds until expiresAt (seconds since 1970).
TurnCredentials MakeTurnCredentials(std::string_view secret, std::int64_t expiresAt);

}  // namespace lobby
