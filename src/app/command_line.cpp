// Reading the game's options: "--name VALUE" or "--name=VALUE"; anything else is refused by name.
#include "app/command_line.h"

#include <array>
#include <string_view>

#include "cli/shared_options.h"
#include "net/room_code.h"

namespace {

// Turns argv into a GameOptions in two stages. TakeOption stores each option the reader hands over
// and checks its value on its own; once all are read, CheckCombination and its two helpers refuse
// options that contradict each other, whatever order they were given in. Every step reports
// failure by returning false with one line in error, and the first failure ends the parse. The
// caller's options are written only after everything has passed.
constexpr cli::OptionSpec kVersionOption{"--version"};
// --computer [LEVEL]: without a level the computer plays at normal.
constexpr cli::OptionSpec kComputerOption{"--computer", cli::OptionValue::Optional};

// The reader is given this list, and TakeOption has a branch for each entry; a new option needs
// both.
constexpr std::array kGameOptions{cli::kHelpOption,       kVersionOption,       cli::kRecordOption,
                                  cli::kReplayOption,     cli::kPlayer2Option,  kComputerOption,
                                  cli::kHostOption,       cli::kJoinOption,     cli::kInputDelayOption,
                                  cli::kLobbyOption,      cli::kWatchOption,    cli::kPublicOption};

// --p2 program:PATH: the program that drives player 2.
bool TakeProgram(const cli::GivenOption& given, std::string& path, std::string& error) {
  constexpr std::string_view kPrefix = "program:";
  const std::string value = given.value.value_or("");
  // rfind with position 0 can match only at the start, so this is a prefix test. "program:bot"
  // gives the path "bot". A bare "program:" is refused, because an empty path means further on
  // that --p2 was not given.
  if (value.rfind(kPrefix, 0) != 0 || value.size() == kPrefix.size()) {
    error = "option --p2 wants program:PATH, not '" + value + "'";
    return false;
  }
  path = value.substr(kPrefix.size());
  return true;
}

// A missing level leaves chosen at Normal. level is set only on success, and its having a value is
// what marks --computer as given.
bool TakeComputerLevel(const cli::GivenOption& given, std::optional<computer::Level>& level, std::string& error) {
  computer::Level chosen = computer::Level::Normal;
  if (given.value && !computer::ParseLevel(*given.value, chosen)) {
    error = "option --computer wants easy, normal or hard, not '" + *given.value + "'";
    return false;
  }
  level = chosen;
  return true;
}

// Most branches either set a flag or pass on the result of the function that checks the value.
// Whether options fit together is not judged here, since later ones are still unread.
bool TakeOption(const cli::GivenOption& given, GameOptions& options, std::string& error) {
  const std::string_view name = given.name;
  if (name == cli::kHelpOption.name) {
    options.help = true;
  } else if (name == kVersionOption.name) {
    options.version = true;
  } else if (name == cli::kRecordOption.name) {
    return cli::ReadFile(given, options.recordPath, error);
  } else if (name == cli::kReplayOption.name) {
    return cli::ReadFile(given, options.replayPath, error);
  } else if (name == cli::kPlayer2Option.name) {
    return TakeProgram(given, options.player2Program, error);
  } else if (name == kComputerOption.name) {
    return TakeComputerLevel(given, options.computer, error);
  } else if (name == cli::kHostOption.name) {
    options.host = true;
    return cli::ReadHostPort(given, options.port, error);
  } else if (name == cli::kJoinOption.name) {
    // --host and --join write the same port field; CheckOnlineCombination refuses the two
    // together, so it never has to serve both.
    return cli::ReadJoinAddress(given, options.joinHost, options.port, error);
  } else if (name == cli::kInputDelayOption.name) {
    return cli::ReadInputDelay(given, options.inputDelay, error);
  } else if (name == cli::kLobbyOption.name) {
    return cli::ReadLobbyAddress(given, options.lobby, error);
  } else if (name == cli::kWatchOption.name && !net::ReadRoomCode(*given.value, options.watchCode)) {
    error = "malformed --watch '" + *given.value + "' (want a room's code such as K7M-Q2P)";
    return false;
  } else if (name == cli::kPublicOption.name) {
    return cli::ReadRoomName(given, options.publicName, error);
  }
  // A valid --watch code also arrives here: ReadRoomCode has already stored it while the condition
  // above was evaluated, and that branch is entered only for a malformed code.
  return true;
}

// A program drives player 2 in a match played here, and alone.
bool CheckProgramCombination(const GameOptions& options, std::string& error) {
  if (options.player2Program.empty()) return true;
  if (options.computer) {
    error = "--p2 and --computer both want player 2: give one";
  } else if (!options.replayPath.empty()) {
    error = "--p2 and --replay cannot go together: a replay brings its own keys";
  } else if (options.host || !options.joinHost.empty()) {
    // --watch needs no test here, because CheckOnlineCombination runs first and already refuses it
    // beside --p2.
    error = "--p2 is for a match on this machine: drop --host or --join";
  } else {
    return true;
  }
  return false;
}

// The watching test comes first, so its broader message wins over the narrower ones below.
// --public is not in its list, but beside --watch it still fails further down for want of --host.
bool CheckOnlineCombination(const GameOptions& options, std::string& error) {
  const bool watching = !options.watchCode.empty();
  if (watching && (options.host || !options.joinHost.empty() || !options.replayPath.empty() || options.computer ||
                   !options.player2Program.empty() || options.inputDelay != 0)) {
    error = "--watch shows a match played elsewhere: it goes only with --lobby and --record";
  } else if (options.host && !options.joinHost.empty()) {
    error = cli::kHostWithJoin;
  } else if ((options.host || !options.joinHost.empty()) && !options.replayPath.empty()) {
    error = "--replay plays a replay back on this machine: drop --host or --join";
  } else if (!options.lobby.empty() && !options.host && options.joinHost.empty() && !watching) {
    // Only an address given on the command line is tested. --public without --lobby passes, as the
    // lobby may come from the settings file.
    error = "--lobby is for online play: give --host, --join CODE or --watch CODE too";
  } else if (!options.publicName.empty() && !options.host) {
    error = "--public lists a hosted room at a lobby: give --host too";
  } else if (options.inputDelay != 0 && !options.host && options.joinHost.empty()) {
    // An explicit --input-delay 0 looks the same as none given, so it is accepted for a local
    // match too.
    error = "--input-delay is for online play: give --host or --join too";
  } else {
    return true;
  }
  return false;
}

// Returns true only if all three groups of rules hold. The && stops at the first group that fails,
// so error keeps that group's message.
bool CheckCombination(const GameOptions& options, std::string& error) {
  if (!options.recordPath.empty() && !options.replayPath.empty()) {
    error = "--record and --replay cannot go together";
  } else if (options.computer && !options.replayPath.empty()) {
    error = "--computer and --replay cannot go together: a replay brings its own keys";
  } else if (options.computer && (options.host || !options.joinHost.empty())) {
    error = "--computer is for a match on this machine: drop --host or --join";
  } else {
    return CheckOnlineCombination(options, error) && CheckProgramCombination(options, error);
  }
  return false;
}

}  // namespace

bool ParseGameCommandLine(int argc, const char* const* argv, GameOptions& out, std::string& error) {
  GameOptions options;
  cli::OptionReader reader(argc, argv, kGameOptions);
  cli::GivenOption given;
  // Next returns false both at the end of the arguments and on a bad one. Only error tells the two
  // apart, so it must start empty.
  error.clear();
  while (reader.Next(given, error)) {
    if (!TakeOption(given, options, error)) return false;
  }
  // The combination rules apply even with --help or --version: --help --record a --replay b still
  // fails.
  if (!error.empty() || !CheckCombination(options, error)) return false;
  out = std::move(options);
  return true;
}

// The default ports and the delay range are fetched from the cli functions, so the text follows
// them when they change. The other defaults and the lists of levels are written out and need
// changing by hand.
std::string GameUsage() {
  return "usage: gridbrawl [options]\n"
         "Two-player robot soccer: player 1 drives with W A S D and kicks with left Ctrl, player 2 with the\n"
         "arrow keys and right Ctrl. Esc, Quit or the close box leave.\n"
         "\n"
         "  --record FILE   record the match as it is played into a replay file\n"
         "  --replay FILE   play a replay back (Pause and Sound work; hold Tab to run four times as fast)\n"
         "  --computer [LEVEL]\n"
         "                  the computer drives player 2: easy, normal (the default) or hard; the\n"
         "                  right-click menu changes who drives player 2 during the match\n"
         "  --p2 program:PATH\n"
         "                  the program PATH drives player 2: it reads each tick's trace line and\n"
         "                  answers with a line of held keys (see the README)\n"
         "  --host [PORT]   play online: wait for the other player to join on UDP PORT (default " +
         cli::DefaultPort() +
         ");\n"
         "                  this machine plays player 1, with either key set\n"
         "  --join HOST[:PORT]  join a match hosted there; this machine plays player 2, with either key set\n"
         "  --lobby HOST[:PORT] through this lobby (default port " + cli::DefaultLobbyPort() +
         "; or the settings file's [online]\n"
         "                      lobby): --host opens a room and shows its code, --join K7M-Q2P joins it\n"
         "  --watch CODE        watch the match of room CODE through the lobby, about 1 s behind the\n"
         "                      players (Pause holds this window's view, hold Tab to catch up)\n"
         "  --public NAME       with --host through a lobby: list the room there under NAME for anyone\n"
         "                      to join, with the score and time while the match is played\n"
         "  --input-delay N     online: this machine's keys take effect N ticks later (" +
         cli::InputDelayRange() +
         ", default 0;\n"
         "                      auto: from the round trip the handshake took)\n"
         "  --version       the game's version\n"
         "  --help          this text\n";
}
