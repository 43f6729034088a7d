// Command-line reading: "--name value" or "--name=value"; every mistake is refused by name.
#include "sim_options.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "base/number_parse.h"
#include "net/peer_address.h"

namespace sim {
namespace {

// Turns the command line into a SimOptions in two stages. ArgumentReader splits the arguments into
// names and values, and ParseOption checks each value alone and stores it. Only when all arguments
// are read do the Check functions compare options with each other, so the order on the command
// line does not matter to them. The first mistake stops the work with one line in error, and the
// caller's SimOptions is written only on success.
class ArgumentReader {
 public:
  ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  // Only the first '=' splits, so "--set=NAME=VALUE" gives the name "--set" and the value
  // "NAME=VALUE". Arguments that do not begin with "--" stay whole. inlineValue is cleared each
  // time, or the value of one option would leak into the next.
  bool Next(std::string& name, std::optional<std::string>& inlineValue) {
    if (index_ >= argc_) return false;
    std::string arg = argv_[index_++];
    std::size_t equals = arg.find('=');
    inlineValue.reset();
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = arg.substr(equals + 1);
      arg.resize(equals);
    }
    name = arg;
    return true;
  }

  // True when the next argument is another option or there is none: a flag's value was left out.
  bool NextIsOption() const { return index_ >= argc_ || std::string_view(argv_[index_]).rfind("--", 0) == 0; }

  // An inline value wins and consumes no further argument, and an empty one, as in "--record=",
  // still counts as given. Otherwise the next argument is taken as it stands, which lets "-" be
  // the value of --script.
  bool Value(const std::string& name, std::optional<std::string>& inlineValue, std::string& value,
             std::string& error) {
    if (inlineValue) {
      value = *inlineValue;
      return true;
    }
    if (index_ >= argc_) {
      error = "option " + name + " needs a value";
      return false;
    }
    value = argv_[index_++];
    return true;
  }

 private:
  int argc_;
  const char* const* argv_;
  // Starts at 1 because argv[0] is the program's name.
  int index_ = 1;
};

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
  // The test is <= so that a trailing comma is not dropped silently: "5," leaves start equal to
  // the size, and the empty item after the comma still goes to ParseInt.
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
  // "30,10,30" becomes 10, 30. RunSimulator depends on this order: it walks the list with one
  // index as the ticks go up, and takes back() as the highest tick.
  std::sort(ticks.begin(), ticks.end());
  ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
  // Replaces the list rather than adding to it, so a later --render overrides an earlier one.
  out = ticks;
  return true;
}

// "computer:LEVEL" or "stdin" for --p1 and --p2.
bool ParsePlayer(const std::string& name, const std::string& value, SimOptions& options, std::string& error) {
  const std::string prefix = "computer:";
  const int player = name == "--p1" ? 0 : 1;
  if (value == "stdin") {
    // Naming the same player twice is accepted; only a claim by the other player is refused.
    if (options.stdinPlayer && *options.stdinPlayer != player) {
      error = "only one player can read standard input: --p1 stdin or --p2 stdin";
      return false;
    }
    options.stdinPlayer = player;
    return true;
  }
  computer::Level level{};
  // The prefix test has to come first: substr throws when the value is shorter than the 9
  // characters of "computer:", and the short circuit keeps it from running then.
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
  // Both forms are stored in separate fields, so "--p1 stdin" and "--p1 computer:easy" do not
  // overwrite each other and the clash shows up here.
  if (options.computers[static_cast<std::size_t>(player)]) {
    error = "--p" + std::to_string(player + 1) + " is given twice: the computer and stdin";
    return false;
  }
  if (options.scriptPath == "-") {
    error = "--script - and --p" + std::to_string(player + 1) + " stdin both read standard input: give the script a file";
    return false;
  }
  // Must happen before CheckCombination, which compares the render ticks with this number; with
  // the default of 1000 still in place, --render 1500 would be refused for a bot's run.
  if (!ticksGiven) options.ticks = std::numeric_limits<int>::max();
  return true;
}

// Expects a name that TakesValue has accepted. The player and net options go to their own parsers
// first; the rest are handled in the chain below.
bool ParseOption(const std::string& name, const std::string& value, SimOptions& options, std::string& error) {
  if (name == "--p1" || name == "--p2") return ParsePlayer(name, value, options, error);
  if (IsNetOption(name)) return ParseNetOption(name, value, options.net, error);
  if (name == "--ticks") {
    if (!ParseInt(value, options.ticks) || options.ticks < 0) {
      error = "malformed --ticks '" + value + "' (want a whole number from 0 up)";
      return false;
    }
  } else if (name == "--seed") {
    std::uint64_t seed = 0;
    if (!ParseUnsigned64(value, seed)) {
      error = "malformed --seed '" + value + "' (want a whole number from 0 up)";
      return false;
    }
    options.seed = seed;
  } else if (name == "--script") {
    options.scriptPath = value;
  } else if (name == "--set") {
    replay::MatchSetting setting;
    if (!replay::ParseSetting(value, setting, error)) return false;
    // The two lists grow together, so entry i of one is the parsed form of entry i of the other.
    // The replay recorder is given the texts.
    options.settings.push_back(setting);
    options.settingTexts.push_back(value);
  } else if (name == "--sound-fail") {
    SoundFailure failure{};
    if (!ParseSoundFailure(value, failure, error)) return false;
    options.soundFailures.insert(failure);
  } else if (name == "--render") {
    return ParseRenderTicks(value, options.renderTicks, error);
  } else if (name == "--record") {
    options.recordPath = value;
  } else if (name == "--replay") {
    options.replayPath = value;
  } else {
    options.outDir = value;  // --out, the only other option with a value
  }
  return true;
}

// Has to agree with ParseOption: a name added here without a branch there would end in its last
// else and overwrite outDir.
bool TakesValue(const std::string& name) {
  return name == "--ticks" || name == "--seed" || name == "--script" || name == "--set" ||
         name == "--sound-fail" || name == "--render" || name == "--out" || name == "--record" || name == "--replay" ||
         name == "--p1" || name == "--p2" || IsNetOption(name);
}

// A replay brings its own seed, settings, records and length.
bool CheckReplayCombination(const SimOptions& options, bool ticksGiven, std::string& error) {
  if (options.replayPath.empty()) return true;
  // ticksGiven is needed because options.ticks holds a number even when --ticks was left out.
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
  // With --ticks 1000 the last tick is 999, so 1000 is already too high. A replay is skipped
  // because its length is not known yet; RunSimulator makes the same test once the input is
  // loaded.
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
  ArgumentReader reader(argc, argv);
  std::string name;
  std::optional<std::string> inlineValue;
  bool ticksGiven = false;
  while (reader.Next(name, inlineValue)) {
    // Remembers that the option appeared, since "--ticks 1000" leaves the same number as the
    // default.
    ticksGiven = ticksGiven || name == "--ticks";
    if (name == "--help" || name == "-h") {
      // Reading goes on after --help, so a mistake in another argument is still reported instead
      // of the help.
      options.help = true;
    } else if (name == "--trace" && !inlineValue) {
      // Flags are matched only without an inline value; "--trace=1" falls through and is refused
      // as an unknown option.
      options.trace = true;
    } else if (name == "--summary" && !inlineValue) {
      options.summary = true;
    } else if (name == "--host" && !inlineValue && reader.NextIsOption()) {
      // A bare --host, at the end or followed by another option, gets the default port. With a
      // value it skips this branch and is read like the other options.
      options.net.hostPort = net::kDefaultPort;
    } else if (TakesValue(name)) {
      std::string value;
      if (!reader.Value(name, inlineValue, value, error) || !ParseOption(name, value, options, error)) return false;
    } else {
      error = "unknown option '" + name + "' (see --help)";
      return false;
    }
  }
  // Help needs no consistent set of options, so the checks are skipped for it. CheckStdinPlayer
  // goes first because it may change ticks.
  if (!options.help && (!CheckStdinPlayer(options, ticksGiven, error) || !CheckCombination(options, error) || !CheckReplayCombination(options, ticksGiven, error) ||
                        !CheckNetCombination(options, error))) {
    return false;
  }
  out = std::move(options);
  return true;
}

// The setting names and the net options' text are fetched from their own modules, so only the
// options written out here need updating by hand along with TakesValue and ParseOption.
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
