// Fuzzes the online packet decoder: any bytes are refused or read, never a crash, and what is read
// writes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/packet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  net::Message message;
  if (!net::Decode(bytes, message)) return 0;
  if (net::Encode(message) != bytes) std::abort();
  net::Message again;
  if (!net::Decode(net::Encode(message), again) || again.index() != message.index()) std::abort();
  return 0;
}
