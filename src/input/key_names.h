// The names of the keys as players read them, by key place: in the Controls dialog and the settings file.
#pragma once

#include <string>
#include <string_view>

#include "input/key_place.h"

namespace input {

// "W", "Left Ctrl", "Up arrow", "Keypad 8"; "Key 0x5A" for a place without a name.
std::string KeyName(KeyPlace key);
// A name for a small label: an arrow for an arrow key, "KP8" for "Keypad 8", "LCtrl" for "Left Ctrl".
std::string ShortKeyName(KeyPlace key);
// The place of a name as KeyName spells it (in any case), or of a hexadecimal place such as "0x1D"; None
// when the text names no key.
KeyPlace KeyPlaceOfName(std::string_view name);
// A name that KeyPlaceOfName reads back: the key's name, or its place in hexadecimal when it has none.
std::string KeySettingName(KeyPlace key);

}  // namespace input
