// Command-line reading: "--name value" or "--name=value"; every mistake is refused by name.
#include "sim_options.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <span>
#include <string_view>

#include "base/number_parse.h"
#include "cli/shared_options.h"

namespace sim {
namespace {

constexpr cli::OptionSpec kTicksOption{"--ticks", cli::OptionValue::Required};
constexpr cli::OptionSpec kSeedOption{"--seed", cli::OptionValue::Required};
constexpr cli::OptionSpec kScriptOption{"--script", cli::OptionValue::Required, "a file, or - for standard input"};
constexpr cli::OptionSpec kSetOption{"--set", cli::OptionValue::Required, "NAME=VALUE"};
constexpr cli::OptionSpec kSoundFailOption{"--sound-fail", cli::OptionValue::Required};
constexpr cli::OptionSpec kTraceOption{"--trace"};
constexpr cli::OptionSpec kRenderOption{"--render", cli::OptionValue::Required, "T1,T2,..."};
constexpr cli::OptionSpec kOutOption{"--out", cli::OptionValue::Required, "a folder"};
constexpr cli::OptionSpec kSummaryOption{"--summary"};

constexpr cli::OptionSpec kRunOptions[] = {cli::kHelpOption,   kTicksOption,        kSeedOption,     kScriptOption,
                                           kSetOption,         kSoundFailOption,    kTraceOption,    kRenderOption,
                                           kOutOption,         cli::kRecordOption,  cli::kReplayOption,
                                           cli::kPlayer1Option, cli::kPlayer2Option, kSummaryOption};

// Every option the simulator takes: its own and the online ones.
std::vector<cli::OptionSpec> AllOptions() {
  std::vector<cli::OptionSpec> all(std::begin(kRunOptions), std::end(kRunOptions));
  const std::span<const cli::OptionSpec> net = NetOptionSpecs();
  all.insert(all.end(), net.begin(), net.end());
  return all;
}

bool ParseSoundFailure(const std::string& text, SoundFailure& out, std::string& error) {
  static constexpr std::pair<std::string_view, SoundFailure> kNames[] = {
      {"init", SoundFailure::Init}, {"good", SoundFailure::Good}, {"bad", SoundFailure::Bad},
      {"bomb", SoundFailure::Bomb}, {"back", SoundFailure::Back}};
  for (const auto& [name, failure] : kNames) {
    if (name == text) {
      out = failure;
      return true;
    }
  }
  error = "unknown --sound-fail '" + text + "' (one of init, good, bad, bomb, back)";
  return false;
}

bool ParseRenderTicks(const std::string& text, std::vector<int>& out, std::string& error) {
  std::vector<int> ticks;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string_view item = std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int tick = 0;
    if (!ParseInt(item, tick) || tick < 0) {
      error = "malformed tick '" + std::string(item) + "' in --render (want T1,T2,... from 0 up)";
      return false;
    }
    ticks.push_back(tick);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::sort(ticks.begin(), ticks.end());
  ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
  out = ticks;
  return true;
}

// "computer:LEVEL" or "stdin" for --p1 and --p2.
bool ParsePlayer(const std::string& name, const std::string& value, SimOptions& options, std::string& error) {
  const std::string prefix = "computer:";
  const int player = name == "--p1" ? 0 : 1;
  if (value == "stdin") {
    if (options.stdinPlayer && *options.stdinPlayer != player) {
      error = "only one player can read standard input: --p1 stdin or --p2 stdin";
      return false;
    }
    options.stdinPlayer = player;
    return true;
  }
  computer::Level level{};
  if (value.rfind(prefix, 0) != 0 || !computer::ParseLevel(std::string_view(value).substr(prefix.size()), level)) {
    error = "malformed " + name + " '" + value + "' (want computer:easy, computer:normal, computer:hard or stdin)";
    return false;
  }
  options.computers[static_cast<std::size_t>(player)] = level;
  return true;
}

// A bot on standard input plays until its input ends unless --ticks says otherwise, and nothing
// else may read standard input.
bool CheckStdinPlayer(SimOptions& options, bool ticksGiven, std::string& error) {
  if (!options.stdinPlayer) return true;
  const int player = *options.stdinPlayer;
  if (options.computers[static_cast<std::size_t>(player)]) {
    error = "--p" + std::to_string(player + 1) + " is given twice: the computer and stdin";
    return false;
  }
  if (options.scriptPath == "-") {
    error = "--script - and --p" + std::to_string(player + 1) + " stdin both read standard input: give the script a file";
    return false;
  }
  if (!ticksGiven) options.ticks = std::numeric_limits<int>::max();
  return true;
}

bool ParseValue(std::string_view name, const std::string& value, SimOptions& options, std::string& error) {
  if (name == kTicksOption.name) {
    if (!ParseInt(value, options.ticks) || options.ticks < 0) {
      error = "malformed --ticks '" + value + "' (want a whole number from 0 up)";
      return false;
    }
  } else if (name == kSeedOption.name) {
    std::uint64_t seed = 0;
    if (!ParseUnsigned64(value, seed)) {
      error = "malformed --seed '" + value + "' (want a whole number from 0 up)";
      return false;
    }
    options.seed = seed;
  } else if (name == kScriptOption.name) {
    options.scriptPath = value;
  } else if (name == kSetOption.name) {
    replay::MatchSetting setting;
    if (!replay::ParseSetting(value, setting, error)) return false;
    options.settings.push_back(setting);
    options.settingTexts.push_back(value);
  } else if (name == kSoundFailOption.name) {
    SoundFailure failure{};
    if (!ParseSoundFailure(value, failure, error)) return false;
    options.soundFailures.insert(failure);
  } else if (name == kRenderOption.name) {
    return ParseRenderTicks(value, options.renderTicks, error);
  } else if (name == kOutOption.name) {
    options.outDir = value;
  } else if (name == cli::kPlayer1Option.name || name == cli::kPlayer2Option.name) {
    return ParsePlayer(std::string(name), value, options, error);
  }
  return true;
}

bool ParseOption(const cli::GivenOption& given, SimOptions& options, std::string& error) {
  if (given.name == cli::kHelpOption.name) {
    options.help = true;
  } else if (given.name == kTraceOption.name) {
    options.trace = true;
  } else if (given.name == kSummaryOption.name) {
    options.summary = true;
  } else if (given.name == cli::kRecordOption.name) {
    return cli::ReadFile(given, options.recordPath, error);
  } else if (given.name == cli::kReplayOption.name) {
    return cli::ReadFile(given, options.replayPath, error);
  } else if (IsNetOption(given.name)) {
    return ParseNetOption(given, options.net, error);
  } else {
    return ParseValue(given.name, given.value.value_or(""), options, error);
  }
  return true;
}

// A replay brings its own seed, settings, records and length.
bool CheckReplayCombination(const SimOptions& options, bool ticksGiven, std::string& error) {
  if (options.replayPath.empty()) return true;
  if (options.seed || !options.settings.empty() || !options.scriptPath.empty() || ticksGiven ||
      options.computers[0] || options.computers[1] || options.stdinPlayer) {
    error = "--replay takes the seed, the settings, the keys and the length from the replay: drop --seed, --set, "
            "--script, --ticks, --p1 and --p2";
    return false;
  }
  return true;
}

bool CheckCombination(const SimOptions& options, std::string& error) {
  if (!options.renderTicks.empty() && options.outDir.empty()) {
    error = "--render needs --out DIR";
    return false;
  }
  if (options.renderTicks.empty() && !options.outDir.empty()) {
    error = "--out needs --render T1,T2,...";
    return false;
  }
  if (!options.renderTicks.empty() && options.replayPath.empty() && options.renderTicks.back() >= options.ticks) {
    error = "--render tick " + std::to_string(options.renderTicks.back()) + " is not run (--ticks " +
            std::to_string(options.ticks) + " runs ticks 0 to " + std::to_string(options.ticks - 1) + ")";
    return false;
  }
  if ((options.computers[0] || options.computers[1] || options.stdinPlayer) && options.net.Online()) {
    error = "--p1 and --p2 are for a match on this machine: drop --host or --join";
    return false;
  }
  return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, SimOptions& out, std::string& error) {
  SimOptions options;
  const std::vector<cli::OptionSpec> specs = AllOptions();
  cli::OptionReader reader(argc, argv, specs);
  cli::GivenOption given;
  bool ticksGiven = false;
  error.clear();
  while (reader.Next(given, error)) {
    ticksGiven = ticksGiven || given.name == kTicksOption.name;
    if (!ParseOption(given, options, error)) return false;
  }
  if (!error.empty()) return false;
  if (!options.help && (!CheckStdinPlayer(options, ticksGiven, error) || !CheckCombination(options, error) || !CheckReplayCombination(options, ticksGiven, error) ||
                        !CheckNetCombination(options, error))) {
    return false;
  }
  out = std::move(options);
  return true;
}

std::string UsageText() {
  return "usage: gridbrawl-sim [options]\n"
         "Runs matches of Gridbrawl without a window, through the game's own tick.\n"
         "\n"
         "  --ticks N            ticks to run (default 1000; one tick is 25 ms of play)\n"
         "  --seed N             seed the random numbers (default: the clock, as the game does)\n"
         "  --script FILE        keys and panel actions per tick; '-' reads standard input\n"
         "  --set NAME=VALUE     override match state before the first tick (repeatable)\n"
         "  --sound-fail WHAT    make the sound fail: init, good, bad, bomb or back (repeatable)\n"
         "  --trace              print one JSON object per tick on standard output\n"
         "  --render T1,T2,...   after these ticks draw the three views as PNG files...\n"
         "  --out DIR            ...into DIR/tick-T-field.png, -player1.png, -player2.png\n"
         "  --record FILE        write the run as a replay (seed, settings, every tick's keys, state hashes)\n"
         "  --replay FILE        run a replay again, checking its state hashes (no --seed, --set, --script,\n"
         "                       --ticks, --p1, --p2)\n"
         "  --p1 computer:LEVEL  the computer drives player 1 instead of the script's keys (LEVEL: easy,\n"
         "                       normal or hard); --p2 the same for player 2\n"
         "  --p1 stdin           player 1's keys from standard input, one line before each tick: its held keys\n"
         "                       by their script names apart by spaces (an empty line holds none); each tick's\n"
         "                       trace line is flushed after it; the run ends with the input unless --ticks\n"
         "                       ends it first; --p2 stdin the same for player 2\n"
         "  --summary            end with one JSON line: {\"ticks\": N, \"goals\": [a, b], \"wins\": [a, b]}\n"
         + NetUsageText() +
         "  --help               this text\n"
         "\n"
         "Script lines: FROM[-TO] ITEM...  (ticks from 0, '#' starts a comment)\n"
         "  keys:    W A S D LCTRL (player 1), UP DOWN LEFT RIGHT RCTRL (player 2), held on those ticks\n"
         "  actions: PAUSE (toggle), RESTART, SOUND (toggle), NOKEYS (the keyboard read fails)\n"
         "\n"
         "--set names: " + replay::SettingNames() + "\n";
}

}  // namespace sim
