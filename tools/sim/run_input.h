// What drives a simulator run: a script with the command line's seed and settings, or a replay with
// its own, checked against its hashes as it goes.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "match_script.h"
#include "replay/replay_playback.h"
#include "sim_options.h"

class World;

namespace sim {

class RunInput {
 public:
  // From --replay when given, else from --script (or none), --seed (else the clock), --set and --ticks.
  bool Load(const SimOptions& options, std::istream& in, std::string& error);

  TickCommands At(int tick) const;
  // After each tick: false when a replay's hash differs, with error naming the tick.
  bool Check(const World& world, std::string& error);

  std::uint64_t seed = 0;
  std::vector<replay::MatchSetting> settings;
  std::vector<std::string> settingTexts;
  int ticks = 0;
  std::string cutNote;  // a replay whose recording was cut short: where, for the player

 private:
  bool LoadReplay(const std::string& path, std::string& error);
  bool LoadScript(const std::string& path, std::istream& in, std::string& error);

  MatchScript script_;
  std::optional<replay::ReplayPlayback> playback_;
};

}  // namespace sim
