// The script's key names and a bot's line of held keys.
#include "input/script_keys.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace input {
namespace {

// Reads a line of key words into the commands one player holds. The table ties each word to a
// player and, by a pointer to member, to the flag it sets, without going through KeyBindings.
// ParseKeyLine splits the line at blanks and looks up each word with FindScriptKey; error texts
// list the words in table order.
constexpr std::array<ScriptKey, 10> kScriptKeys{{
    {"W", 0, &PlayerCommands::forward},
    {"A", 0, &PlayerCommands::left},
    {"S", 0, &PlayerCommands::backward},
    {"D", 0, &PlayerCommands::right},
    {"LCTRL", 0, &PlayerCommands::kick},
    {"UP", 1, &PlayerCommands::forward},
    {"DOWN", 1, &PlayerCommands::backward},
    {"LEFT", 1, &PlayerCommands::left},
    {"RIGHT", 1, &PlayerCommands::right},
    {"RCTRL", 1, &PlayerCommands::kick},
}};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

// A carriage return counts as a blank, so a line that ends in one still parses.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string PlayerKeyNames(int player) {
  std::string names;
  for (const ScriptKey& key : kScriptKeys) {
    if (key.player != player) continue;
    if (!names.empty()) names += ' ';
    names += key.name;
  }
  return names;
}

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and nobody frees
// it.
const ScriptKey* FindScriptKey(std::string_view name) {
  for (const ScriptKey& key : kScriptKeys) {
    if (SameName(key.name, name)) return &key;
  }
  return nullptr;
}

std::string ScriptKeyNames() { return PlayerKeyNames(0) + " " + PlayerKeyNames(1); }

bool ParseKeyLine(std::string_view line, int player, PlayerCommands& out, std::string& error) {
  // Collected apart from out, which stays untouched when a word is refused. A blank line succeeds
  // with nothing added.
  PlayerCommands held;
  std::size_t at = 0;
  while (at < line.size()) {
    if (IsSpace(line[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    const std::string_view word = line.substr(at, end - at);
    const ScriptKey* key = FindScriptKey(word);
    // The other player's keys are refused as well: "UP" for player 0 fails, and the message offers
    // "W A S D LCTRL".
    if (key == nullptr || key->player != player) {
      error = "'" + std::string(word) + "' is not a key of player " + std::to_string(player + 1) + " (" +
              PlayerKeyNames(player) + ")";
      return false;
    }
    held.*key->command = true;
    at = end;
  }
  out = held;
  return true;
}

}  // namespace input
