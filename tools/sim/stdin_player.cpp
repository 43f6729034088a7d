// Reading a bot's lines: one a tick, the script's key names for its own player only.
#include "stdin_player.h"

#include "input/script_keys.h"

namespace sim {

StdinPlayer::Read StdinPlayer::Next(TickCommands& commands, std::string& error) {
  if (!std::getline(in_, line_)) return Read::End;
  ++lineNumber_;
  std::string problem;
  if (!input::ParseKeyLine(line_, player_, commands.players[player_], problem)) {
    error = "standard input line " + std::to_string(lineNumber_) + ": " + problem;
    return Read::Bad;
  }
  return Read::Keys;
}

}  // namespace sim
