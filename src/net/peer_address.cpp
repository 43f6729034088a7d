// Reading addresses: a host name or IPv4 address, then an optional port.
#include "net/peer_address.h"

namespace net {

// An address is split at its last colon, and the port is read digit by digit. Host and port are
// written only on success, so a failed parse leaves the caller's values alone.
bool ParsePort(std::string_view text, std::uint16_t& port) {
  // Five digits keep value below 100000, so the sum cannot overflow before the range check.
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

bool ParseJoinAddress(std::string_view text, std::string& host, std::uint16_t& port, std::string& error) {
  const std::size_t colon = text.rfind(':');
  const std::string_view name = colon == std::string_view::npos ? text : text.substr(0, colon);
  std::uint16_t number = kDefaultPort;
  if (colon != std::string_view::npos && !ParsePort(text.substr(colon + 1), number)) {
    error = "malformed port in '" + std::string(text) + "' (want HOST or HOST:PORT, PORT from 1 to 65535)";
    return false;
  }
  // Another colon left in the name is refused: "::1" splits into ":" and port 1, and fails here.
  if (name.empty() || name.find(':') != std::string_view::npos || name.size() > 253) {
    error = "malformed address '" + std::string(text) + "' (want HOST or HOST:PORT)";
    return false;
  }
  host = std::string(name);
  port = number;
  return true;
}

}  // namespace net
