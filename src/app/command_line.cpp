// Reading the game's options: "--name VALUE" or "--name=VALUE"; anything else is refused by name.
#include "app/command_line.h"

#include <optional>
#include <string_view>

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

// --computer [LEVEL] or --computer=LEVEL; without a level the computer plays at normal.
bool TakeComputerLevel(int argc, const char* const* argv, int& i, std::optional<computer::Level>& level,
                       std::string& error) {
  constexpr std::string_view kOption = "--computer";
  const std::string_view arg = argv[i];
  computer::Level chosen = computer::Level::Normal;
  if (arg.size() > kOption.size()) {
    const std::string_view name = arg.substr(kOption.size() + 1);
    if (!computer::ParseLevel(name, chosen)) {
      error = "option --computer wants easy, normal or hard, not '" + std::string(name) + "'";
      return false;
    }
  } else if (i + 1 < argc && computer::ParseLevel(argv[i + 1], chosen)) {
    ++i;
  }
  level = chosen;
  return true;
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
    } else if (Names(arg, "--computer")) {
      if (!TakeComputerLevel(argc, argv, i, options.computer, error)) return false;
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
         "  --version       the game's version\n"
         "  --help          this text\n";
}
