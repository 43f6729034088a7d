// Loading a run's input, and a replay's records and checks tick by tick.
#include "run_input.h"

#include <fstream>

#include "game/random_generator.h"
#include "replay/replay_file.h"

namespace sim {

bool RunInput::Load(const SimOptions& options, std::istream& in, std::string& error) {
  if (!options.replayPath.empty()) return LoadReplay(options.replayPath, error);
  // This tests whether a seed was given, not its value, so a given 0 is kept.
  seed = options.seed ? *options.seed : ClockSeed();
  settings = options.settings;
  settingTexts = options.settingTexts;
  ticks = options.ticks;
  return LoadScript(options.scriptPath, in, error);
}

bool RunInput::LoadReplay(const std::string& path, std::string& error) {
  replay::Replay recorded;
  if (!replay::ReadFile(path, recorded, error)) return false;
  if (!replay::ParseSettings(recorded.settings, settings, error)) {
    error = "'" + path + "' is refused: its setting " + error;
    return false;
  }
  seed = recorded.seed;
  settingTexts = recorded.settings;
  ticks = static_cast<int>(recorded.ticks.size());
  if (recorded.cut) cutNote = "'" + path + "' was " + replay::DescribeCut(recorded);
  // The move comes last because the seed, texts, tick count and cut note above are read from
  // recorded. Once playback_ is set, At and Check use the replay instead of the script.
  playback_.emplace(std::move(recorded));
  return true;
}

bool RunInput::LoadScript(const std::string& path, std::istream& in, std::string& error) {
  // No script is no error: script_ stays as constructed, and At still asks it for each tick.
  if (path.empty()) return true;
  if (path == "-") return script_.Parse(in, error);
  std::ifstream file(path);
  if (!file) {
    error = "cannot open script '" + path + "'";
    return false;
  }
  if (!script_.Parse(file, error)) {
    error = "'" + path + "': " + error;
    return false;
  }
  return true;
}

// In a replay, tick must be from 0 to ticks - 1, as the index is not checked: 300 records allow 0
// to 299.
TickCommands RunInput::At(int tick) const {
  return playback_ ? playback_->Recorded().ticks[static_cast<std::size_t>(tick)] : script_.At(tick);
}

// A script run has no recorded hashes, so it passes with error untouched.
bool RunInput::Check(const World& world, std::string& error) {
  return !playback_ || playback_->Check(world, error);
}

}  // namespace sim
