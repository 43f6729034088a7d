// The game's command line: --help, --version, and recording or replaying a match.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "computer/computer_level.h"

struct GameOptions {
  bool help = false;
  bool version = false;
  std::string recordPath;  // write the match played as a replay here
  std::string replayPath;  // play this replay back instead of a match
  std::optional<computer::Level> computer;  // the computer drives player 2
  std::string player2Program;      // --p2 program:PATH: this program drives player 2
  bool host = false;               // --host [PORT]: wait for a player to join over the network
  std::string joinHost;            // --join HOST[:PORT]: join one
  std::uint16_t port = 0;          // the port hosted on or joined
  int inputDelay = 0;              // --input-delay N, online only
  std::string lobby;               // --lobby HOST[:PORT]: host a room, or join one by its code, through it
  std::string watchCode;           // --watch CODE: watch that room's match through the lobby; six characters
  std::string publicName;          // --public NAME: the hosted room is listed at the lobby under NAME
};

// Reads argv[1...]; on failure error is one line naming the problem.
bool ParseGameCommandLine(int argc, const char* const* argv, GameOptions& out, std::string& error);
std::string GameUsage();
