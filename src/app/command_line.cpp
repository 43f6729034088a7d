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
    } else {
      error = "unknown option '" + std::string(arg) + "' (see --help)";
      return false;
    }
  }
  if (!options.recordPath.empty() && !options.replayPath.empty()) {
    error = "--record and --replay cannot go together";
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
         "  --version       the game's version\n"
         "  --help          this text\n";
}
