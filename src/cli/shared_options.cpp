// The shared options' values, each refused by name with the range it must lie in.
#include "cli/shared_options.h"

#include <limits>

#include "base/number_parse.h"
#include "net/lobby_message.h"
#include "net/peer_address.h"
#include "net/rollback_session.h"

namespace cli {

bool ReadFile(const GivenOption& given, std::string& path, std::string& error) {
  // An option written as "--record=" arrives with a value that is present but empty;
  // OptionReader::Next lets that through, so it is refused here.
  if (!given.value || given.value->empty()) {
    error = "option " + std::string(given.name) + " needs a file";
    return false;
  }
  path = *given.value;
  return true;
}

bool ReadHostPort(const GivenOption& given, std::uint16_t& port, std::string& error) {
  // Only a missing value means the default port; an empty one, as in "--host=", still goes to
  // ParsePort.
  if (!given.value) {
    port = net::kDefaultPort;
    return true;
  }
  if (net::ParsePort(*given.value, port)) return true;
  error = "malformed --host port '" + *given.value + "' (want a port from 1 to " +
          std::to_string(std::numeric_limits<std::uint16_t>::max()) + ")";
  return false;
}

bool ReadJoinAddress(const GivenOption& given, std::string& host, std::uint16_t& port, std::string& error) {
  if (net::ParseJoinAddress(given.value.value_or(""), host, port, error)) return true;
  // ParseJoinAddress has left its reason in error; the option's name is put in front of it.
  error = "--join: " + error;
  return false;
}

bool ReadLobbyAddress(const GivenOption& given, std::string& lobby, std::string& error) {
  // Parsed only as a check: host and port are dropped, and lobby changes only on success.
  std::string host;
  std::uint16_t port = 0;
  if (!net::ParseJoinAddress(given.value.value_or(""), host, port, error)) {
    error = "--lobby: " + error;
    return false;
  }
  lobby = *given.value;
  return true;
}

bool ReadRoomName(const GivenOption& given, std::string& name, std::string& error) {
  // Written before the check, so a refused name leaves the caller's name empty.
  name = net::SanitisedRoomName(given.value.value_or(""));
  if (name.empty()) {
    // Not echoed: what could not be shown in the list may not show well in a terminal either.
    error = "--public: a room's name needs letters, digits or signs the list can show";
    return false;
  }
  return true;
}

bool ReadInputDelay(const GivenOption& given, int& delay, std::string& error) {
  const std::string value = given.value.value_or("");
  if (value == "auto") {
    delay = net::kAutoInputDelay;
    return true;
  }
  // Read into a local, so delay keeps its old value when the text is refused.
  int ticks = 0;
  // "3x" and "+2" fail in ParseInt; "-1" parses, since a required value may start with '-', and is
  // caught by the lower bound.
  if (!ParseInt(value, ticks) || ticks < 0 || ticks > net::kMaxInputDelay) {
    error = "malformed --input-delay '" + value + "' (want ticks from " + InputDelayRange() + ", or auto)";
    return false;
  }
  delay = ticks;
  return true;
}

std::string InputDelayRange() { return "0 to " + std::to_string(net::kMaxInputDelay); }

std::string DefaultPort() { return std::to_string(net::kDefaultPort); }

std::string DefaultLobbyPort() { return std::to_string(net::kDefaultLobbyPort); }

}  // namespace cli
