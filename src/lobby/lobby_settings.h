// The lobby program's settings: from its command line, or from a config file of the same names
// ("[lobby]" with listen, turn, turn-secret-file, store, store-password-file, max-rooms,
// max-addresses and the spectators' limits), the command line winning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/lobby_server.h"
#include "net/lobby_message.h"

namespace lobby {

constexpr std::uint16_t kDefaultRedisPort = 6379;

struct LobbySettings {
  bool help = false;
  std::uint32_t listenIp = 0;  // every address
  std::uint16_t listenPort = net::kDefaultLobbyPort;
  std::string turnServer;      // HOST:PORT of the relay handed to players; empty: none
  std::string turnSecretFile;  // coturn's static-auth-secret, alone in a file
  std::string storeHost;       // the Redis the rooms are kept in, shared with other lobbies; empty: memory
  std::uint16_t storePort = kDefaultRedisPort;
  std::string storePasswordFile;  // Redis's password (requirepass), alone in a file; empty: none
  LobbyLimits limits;          // --max-rooms and --max-addresses; the rest as built
  std::size_t maxSpectators = 10000;        // in all rooms together
  std::size_t maxSpectatorsPerRoom = 64;
};

// The largest --max-rooms and --max-addresses taken: a bound on what a mistyped value can make the
// lobby hold, well past what one process serves.
constexpr std::size_t kMostRooms = 1000000;
constexpr std::size_t kMostAddresses = 4000000;

// Reads the arguments after the program's name, and the --config file among them; error names the
// option or the file's line that is wrong.
bool ReadLobbySettings(const std::vector<std::string>& arguments, LobbySettings& out, std::string& error);
// One config file's text onto out.
bool ReadLobbyConfig(std::string_view text, LobbySettings& out, std::string& error);
// The secret as the file holds it, without the line's end; never in an error.
bool ReadTurnSecret(const std::string& path, std::string& secret, std::string& error);
// Redis's password, read the same way.
bool ReadStorePassword(const std::string& path, std::string& password, std::string& error);
std::string LobbyUsage();

}  // namespace lobby
