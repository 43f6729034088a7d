// The game's command line: --help, --version, and recording or replaying a match.
#pragma once

#include <optional>
#include <string>

#include "computer/computer_level.h"

struct GameOptions {
  bool help = false;
  bool version = false;
  std::string recordPath;  // write the match played as a replay here
  std::string replayPath;  // play this replay back instead of a match
  std::optional<computer::Level> computer;  // the computer drives player 2
};

// Reads argv[1...]; on failure error is one line naming the problem.
bool ParseGameCommandLine(int argc, const char* const* argv, GameOptions& out, std::string& error);
std::string GameUsage();
