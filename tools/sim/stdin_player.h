// A player driven from standard input, a line of held keys before each tick: how a bot plays.
#pragma once

#include <istream>
#include <string>

#include "game/commands.h"

namespace sim {

class StdinPlayer {
 public:
  StdinPlayer(int player, std::istream& in) : player_(player), in_(in) {}

  enum class Read { Keys, End, Bad };
  // Puts the next line's keys in the player's place; End when the input has ended, Bad (with error
  // naming the line) for a word that is not one of the player's keys.
  Read Next(TickCommands& commands, std::string& error);

 private:
  int player_;
  std::istream& in_;
  int lineNumber_ = 0;
  std::string line_;
};

}  // namespace sim
