// The keys as scripts and bots name them: W A S D LCTRL for player 1, UP DOWN LEFT RIGHT RCTRL for player 2.
#pragma once

#include <string>
#include <string_view>

#include "game/commands.h"

namespace input {

struct ScriptKey {
  std::string_view name;
  int player;                      // 0 or 1
  bool PlayerCommands::*command;   // what the key holds under the default bindings
};

// The key of that name, in any case, or null.
const ScriptKey* FindScriptKey(std::string_view name);
// Every name, apart by spaces, for messages.
std::string ScriptKeyNames();

// A bot's line: the names of player's held keys apart by spaces; an empty line holds none. False with
// error naming the first word that is not one of player's keys, and out left as it was.
bool ParseKeyLine(std::string_view line, int player, PlayerCommands& out, std::string& error);

}  // namespace input
