// HMAC-SHA1 through OpenSSL's libcrypto (libsodium has no SHA-1), base64 through libsodium.
#include "lobby/turn_credentials.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sodium.h>

namespace lobby {

TurnCredentials MakeTurnCredentials(std::string_view secret, std::int64_t expiresAt) {
  TurnCredentials made;
  made.user = std::to_string(expiresAt);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestBytes = 0;
  // Signs the expiry's decimal text, exactly the bytes handed out as the user name.
  HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(made.user.data()), made.user.size(), digest, &digestBytes);
  // The length counts a closing zero byte, which sodium_bin2base64 writes and the resize below
  // cuts off: 20 digest bytes need 29, leaving a password of 28 characters.
  std::string base64(sodium_base64_ENCODED_LEN(digestBytes, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(base64.data(), base64.size(), digest, digestBytes, sodium_base64_VARIANT_ORIGINAL);
  base64.resize(base64.find('\0'));
  made.password = base64;
  return made;
}

}  // namespace lobby
