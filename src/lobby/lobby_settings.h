// The lobby program's settings: from its command line, or from a config file of the same names
// ("[lobby]" with listen, turn, turn-secret-file and the spectators' limits), the command line winning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby_message.h"

namespace lobby {

struct LobbySettings {
  bool help = false;
  std::uint32_t listenIp = 0;  // every address
  std::uint16_t listenPort = net::kDefaultLobbyPort;
  std::string turnServer;      // HOST:PORT of the relay handed to players; empty: none
  std::string turnSecretFile;  // coturn's static-auth-secret, alone in a file
  std::size_t maxSpectators = 10000;        // in all rooms together
  std::size_t maxSpectatorsPerRoom = 64;
};

// Reads the arguments after the program's name, and the --config file among them; error names the
// option or the file's line that is wrong.
bool ReadLobbySettings(const std::vector<std::string>& arguments, LobbySettings& out, std::string& error);
// One config file's text onto out.
bool ReadLobbyConfig(std::string_view text, LobbySettings& out, std::string& error);
// The secret as the file holds it, without the line's end; never in an error.
bool ReadTurnSecret(const std::string& path, std::string& secret, std::string& error);
std::string LobbyUsage();

}  // namespace lobby
