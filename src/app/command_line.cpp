// Reading the game's options: "--name VALUE" or "--name=VALUE"; anything else is refused by name.
#include "app/command_line.h"

#include <optional>
#include <string_view>

#include "net/peer_address.h"
#include "net/rollback_session.h"

namespace {

// The value of a --name=VALUE or --name VALUE option at argv[i]; i moves past what was used.
bool TakeValue(int argc, const char* const* argv, int& i, std::string_view name, std::string& value,
               std::string& error) {
  const std::string_view arg = argv[i];
  if (arg.size() > name.size() && arg[name.size()] == '=') {
    value = std::string(arg.substr(name.size() + 1));
  } else if (i + 1 < argc) {
    value = argv[++i];
  } else {
    error = "option " + std::string(name) + " needs a file";
    return false;
  }
  if (value.empty()) {
    error = "option " + std::string(name) + " needs a file";
    return false;
  }
  return true;
}

bool Names(std::string_view arg, std::string_view name) {
  return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=');
}

// --p2 program:PATH: the program that drives player 2.
bool TakeProgram(int argc, const char* const* argv, int& i, std::string& path, std::string& error) {
  constexpr std::string_view kPrefix = "program:";
  std::string value;
  if (!TakeValue(argc, argv, i, "--p2", value, error)) return false;
  if (value.rfind(kPrefix, 0) != 0 || value.size() == kPrefix.size()) {
    error = "option --p2 wants program:PATH, not '" + value + "'";
    return false;
  }
  path = value.substr(kPrefix.size());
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
    error = "--p2 is for a match on this machine: drop --host or --join";
  } else {
    return true;
  }
  return false;
}

// --computer [LEVEL] or --computer=LEVEL; without a level the computer plays at normal.
bool TakeComputerLevel(int argc, const char* const* argv, int& i, std::optional<computer::Level>& level,
                       std::string& error) {
  constexpr std::string_view kOption = "--computer";
  const std::string_view arg = argv[i];
  computer::Level chosen = computer::Level::Normal;
  // The level given, in the option itself or as the next word (an option there is no level).
  std::optional<std::string_view> name;
  if (arg.size() > kOption.size()) {
    name = arg.substr(kOption.size() + 1);
  } else if (i + 1 < argc && argv[i + 1][0] != '-') {
    name = argv[++i];
  }
  if (name && !computer::ParseLevel(*name, chosen)) {
    error = "option --computer wants easy, normal or hard, not '" + std::string(*name) + "'";
    return false;
  }
  level = chosen;
  return true;
}

// --host [PORT], --join HOST[:PORT] and --input-delay N; false with error when one is malformed.
bool ParseOnlineOption(int argc, const char* const* argv, int& i, GameOptions& options, std::string& error) {
  const std::string_view arg = argv[i];
  std::string value;
  if (Names(arg, "--host")) {
    options.host = true;
    options.port = net::kDefaultPort;
    const bool inlineValue = arg.size() > 6;
    const bool nextIsPort = !inlineValue && i + 1 < argc && argv[i + 1][0] != '-';
    if (!inlineValue && !nextIsPort) return true;
    value = inlineValue ? std::string(arg.substr(7)) : argv[++i];
    if (net::ParsePort(value, options.port)) return true;
    error = "malformed --host port '" + value + "' (want a port from 1 to 65535)";
    return false;
  }
  if (Names(arg, "--lobby")) {
    std::string host;
    std::uint16_t port = 0;
    if (!TakeValue(argc, argv, i, "--lobby", value, error) || !net::ParseJoinAddress(value, host, port, error)) {
      error = "option --lobby needs HOST or HOST:PORT";
      return false;
    }
    options.lobby = value;
    return true;
  }
  if (Names(arg, "--join")) {
    if (!TakeValue(argc, argv, i, "--join", value, error)) {
      error = "option --join needs HOST or HOST:PORT";
      return false;
    }
    return net::ParseJoinAddress(value, options.joinHost, options.port, error);
  }
  const bool taken = TakeValue(argc, argv, i, "--input-delay", value, error);
  if (taken && value == "auto") {
    options.inputDelay = net::kAutoInputDelay;
    return true;
  }
  if (!taken || value.size() != 1 || value[0] < '0' || value[0] > '0' + net::kMaxInputDelay) {
    error = "malformed --input-delay '" + value + "' (want ticks from 0 to 4, or auto)";
    return false;
  }
  options.inputDelay = value[0] - '0';
  return true;
}

bool IsOnlineOption(std::string_view arg) {
  return Names(arg, "--host") || Names(arg, "--join") || Names(arg, "--input-delay") || Names(arg, "--lobby");
}

bool CheckOnlineCombination(const GameOptions& options, std::string& error) {
  if (options.host && !options.joinHost.empty()) {
    error = "--host and --join cannot go together";
  } else if ((options.host || !options.joinHost.empty()) && !options.replayPath.empty()) {
    error = "--replay plays a replay back on this machine: drop --host or --join";
  } else if (!options.lobby.empty() && !options.host && options.joinHost.empty()) {
    error = "--lobby is for online play: give --host or --join CODE too";
  } else if (options.inputDelay != 0 && !options.host && options.joinHost.empty()) {
    error = "--input-delay is for online play: give --host or --join too";
  } else {
    return true;
  }
  return false;
}

}  // namespace

bool ParseGameCommandLine(int argc, const char* const* argv, GameOptions& out, std::string& error) {
  GameOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (Names(arg, "--record")) {
      if (!TakeValue(argc, argv, i, "--record", options.recordPath, error)) return false;
    } else if (Names(arg, "--replay")) {
      if (!TakeValue(argc, argv, i, "--replay", options.replayPath, error)) return false;
    } else if (Names(arg, "--p2")) {
      if (!TakeProgram(argc, argv, i, options.player2Program, error)) return false;
    } else if (Names(arg, "--computer")) {
      if (!TakeComputerLevel(argc, argv, i, options.computer, error)) return false;
    } else if (IsOnlineOption(arg)) {
      if (!ParseOnlineOption(argc, argv, i, options, error)) return false;
    } else {
      error = "unknown option '" + std::string(arg) + "' (see --help)";
      return false;
    }
  }
  if (!options.recordPath.empty() && !options.replayPath.empty()) {
    error = "--record and --replay cannot go together";
    return false;
  }
  if (options.computer && !options.replayPath.empty()) {
    error = "--computer and --replay cannot go together: a replay brings its own keys";
    return false;
  }
  if (options.computer && (options.host || !options.joinHost.empty())) {
    error = "--computer is for a match on this machine: drop --host or --join";
    return false;
  }
  if (!CheckOnlineCombination(options, error) || !CheckProgramCombination(options, error)) return false;
  out = std::move(options);
  return true;
}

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
         "  --host [PORT]   play online: wait for the other player to join on UDP PORT (default 24642);\n"
         "                  this machine plays player 1, with either key set\n"
         "  --join HOST[:PORT]  join a match hosted there; this machine plays player 2, with either key set\n"
         "  --lobby HOST[:PORT] through this lobby (default port 24643; or the settings file's [online]\n"
         "                      lobby): --host opens a room and shows its code, --join K7M-Q2P joins it\n"
         "  --input-delay N     online: this machine's keys take effect N ticks later (0 to 4, default 0;\n"
         "                      auto: from the round trip the handshake took)\n"
         "  --version       the game's version\n"
         "  --help          this text\n";
}
