// Fuzzes the decoder of the ICE offer a stranger can hand over through the lobby: any bytes are
// refused or read, never a crash, and what is read is within its bounds and writes back to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/ice_offer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  net::IceOffer offer;
  if (!net::DecodeIceOffer(bytes, offer)) return 0;
  std::string again;
  if (!net::EncodeIceOffer(offer, again) || again != bytes || again.size() > net::kMaxPeerBlob) std::abort();
  return 0;
}
