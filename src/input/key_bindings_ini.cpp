// Each player's section names the five commands by the words below, each with a key name.
#include "input/key_bindings_ini.h"

#include <array>
#include <vector>

#include "input/key_names.h"

namespace input {
namespace {

// Turns the two player sections of a settings document into KeyBindings and back. Reading fills a
// copy section by section, checks both players together and assigns the result last, so a failure
// at any step leaves the caller's bindings as they were. Writing replaces both sections, using key
// names that reading accepts. The tables are indexed, sections by player and entries by Command,
// so their order matters.
constexpr std::array<const char*, 2> kSectionNames = {"player1", "player2"};
constexpr std::array<const char*, kCommandCount> kEntryNames = {"forward", "backward", "left", "right", "kick"};

int CommandOfEntry(const std::string& name) {
  for (int c = 0; c < kCommandCount; ++c) {
    if (name == kEntryNames[c]) return c;
  }
  return -1;
}

// Returns false in every case, so that a caller can set the message and fail in one statement.
bool Problem(const std::string& where, const std::string& why, std::string& problem) {
  problem = where + ": " + why;
  return false;
}

std::string LineOf(const IniSection& section, int line) {
  return "line " + std::to_string(line != 0 ? line : section.line);
}

bool ReadPlayer(const IniSection& section, PlayerKeys& keys, std::string& problem) {
  std::array<bool, kCommandCount> seen{};
  for (const IniEntry& entry : section.entries) {
    const int command = CommandOfEntry(entry.name);
    if (command < 0) {
      return Problem(LineOf(section, entry.line),
                     "\"" + entry.name + "\" is none of forward, backward, left, right and kick", problem);
    }
    if (seen[command]) return Problem(LineOf(section, entry.line), "a second " + entry.name + " key", problem);
    const KeyPlace key = KeyPlaceOfName(entry.value);
    if (key == KeyPlace::None) {
      return Problem(LineOf(section, entry.line), "\"" + entry.value + "\" is not a key", problem);
    }
    seen[command] = true;
    keys.keys[command] = key;
  }
  // A section must be complete: without this pass a command left out would quietly keep the key it
  // had before.
  for (int c = 0; c < kCommandCount; ++c) {
    if (!seen[c]) {
      return Problem(LineOf(section, 0), "[" + section.name + "] has no " + kEntryNames[c] + " key", problem);
    }
  }
  return true;
}

}  // namespace

bool ReadKeyBindings(const IniDocument& document, KeyBindings& bindings, std::string& problem) {
  KeyBindings read = bindings;
  for (int p = 0; p < 2; ++p) {
    const IniSection* section = document.Find(kSectionNames[p]);
    if (section != nullptr && !ReadPlayer(*section, read.players[p], problem)) return false;
  }
  // Checked only after both sections are read, because one player may take a key that the other
  // gives up in the same document.
  if (!read.Check(problem)) return false;
  bindings = read;
  return true;
}

void WriteKeyBindings(const KeyBindings& bindings, IniDocument& document) {
  for (int p = 0; p < 2; ++p) {
    std::vector<IniEntry> entries;
    for (int c = 0; c < kCommandCount; ++c) {
      entries.push_back({kEntryNames[c], KeySettingName(bindings.players[p].keys[c]), 0});
    }
    document.Replace(kSectionNames[p], entries);
  }
}

}  // namespace input
