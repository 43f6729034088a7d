// The players' keys as sections of the settings file: "[player1]" and "[player2]", each with its five keys.
#pragma once

#include <string>

#include "base/ini_document.h"
#include "input/key_bindings.h"

namespace input {

// Takes the keys of each player section there is; a player without one keeps the keys in bindings. False,
// with bindings as they were and problem naming the line, when a section lacks a key, names an entry or a
// key we do not know, or the keys together break KeyBindings::Check.
bool ReadKeyBindings(const IniDocument& document, KeyBindings& bindings, std::string& problem);
// Puts both players' sections in the document, leaving every other section alone.
void WriteKeyBindings(const KeyBindings& bindings, IniDocument& document);

}  // namespace input
