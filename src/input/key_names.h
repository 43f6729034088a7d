// The names of the keys as players read them, by standard scan code: in the Controls dialog and the settings file.
#pragma once

#include <string>
#include <string_view>

namespace input {

// "W", "Left Ctrl", "Up arrow", "Keypad 8"; "Key 0x5A" for a code without a name.
std::string KeyName(int code);
// A name for a small label: an arrow for an arrow key, "KP8" for "Keypad 8", "LCtrl" for "Left Ctrl".
std::string ShortKeyName(int code);
// The code of a name as KeyName spells it (in any case), or of a hexadecimal code such as "0x1D"; 0 when
// the text names no key.
int KeyCodeOfName(std::string_view name);
// A name that KeyCodeOfName reads back: the key's name, or its code in hexadecimal when it has none.
std::string KeySettingName(int code);

}  // namespace input
