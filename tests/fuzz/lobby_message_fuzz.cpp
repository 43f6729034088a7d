// Fuzzes the lobby's message decoder: any bytes are refused or read, never a crash, and what is read
// writes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/lobby_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  net::LobbyMessage message;
  if (!net::DecodeLobby(bytes, message)) return 0;
  if (net::EncodeLobby(message) != bytes) std::abort();
  return 0;
}
