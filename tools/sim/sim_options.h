// The simulator's command line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "computer/computer_level.h"
#include "net_options.h"
#include "replay/match_setting.h"

namespace sim {

// What --sound-fail can break: the output start-up or one sample's load.
enum class SoundFailure { Init, Good, Bad, Bomb, Back };

struct SimOptions {
  int ticks = 1000;
  std::optional<std::uint64_t> seed;  // none: seeded from the clock, as the game is
  std::string scriptPath;             // empty: no script; "-": standard input
  std::vector<replay::MatchSetting> settings;   // in command-line order
  std::vector<std::string> settingTexts;  // the same, as given: NAME=VALUE
  std::set<SoundFailure> soundFailures;
  bool trace = false;
  std::vector<int> renderTicks;       // ascending, no repeats
  std::string outDir;
  std::string recordPath;             // write the run's replay here
  std::string replayPath;             // run this replay instead of a script
  // --p1 / --p2 computer:LEVEL: the computer drives that player instead of the script's keys.
  std::array<std::optional<computer::Level>, 2> computers;
  // --p1 / --p2 stdin: that player's keys, a line before each tick, from standard input (0 or 1).
  std::optional<int> stdinPlayer;
  bool summary = false;               // one JSON line of ticks, goals and wins at the end
  NetOptions net;                     // online play and the sync test
  bool help = false;
};

// Reads argv[1...]; on failure error is one line naming the problem.
bool ParseCommandLine(int argc, const char* const* argv, SimOptions& out, std::string& error);
std::string UsageText();

}  // namespace sim
