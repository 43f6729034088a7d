// Key names: one table of every key a standard keyboard reports.
#include "input/key_names.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace input {
namespace {

// Translates between key places and the text players read, with one table searched in both
// directions. KeyName, KeySettingName and ShortKeyName look a place up by FindName and fall back
// on its hexadecimal number when the table has no name for it. KeyPlaceOfName goes the other way,
// trying the table first and the hexadecimal form second, so what KeySettingName writes can be
// read again.
struct NamedKey {
  KeyPlace key;
  const char* name;
};

using K = KeyPlace;

// Searches take the first match, so a place should appear once and names must differ by more than
// case. The spellings are also what the settings file stores: after a change here, files written
// with the former name no longer read. ShortKeyName depends on the beginnings "Keypad ", "Left "
// and "Right ".
constexpr auto kNames = std::to_array<NamedKey>({
  {K::Escape, "Esc"}, {K::Digit1, "1"}, {K::Digit2, "2"}, {K::Digit3, "3"}, {K::Digit4, "4"}, {K::Digit5, "5"},
  {K::Digit6, "6"}, {K::Digit7, "7"}, {K::Digit8, "8"}, {K::Digit9, "9"}, {K::Digit0, "0"}, {K::Minus, "-"},
  {K::Equals, "="}, {K::Backspace, "Backspace"}, {K::Tab, "Tab"}, {K::Q, "Q"}, {K::W, "W"}, {K::E, "E"},
  {K::R, "R"}, {K::T, "T"}, {K::Y, "Y"}, {K::U, "U"}, {K::I, "I"}, {K::O, "O"}, {K::P, "P"}, {K::LeftBracket, "["},
  {K::RightBracket, "]"}, {K::Enter, "Enter"}, {K::LeftCtrl, "Left Ctrl"}, {K::A, "A"}, {K::S, "S"}, {K::D, "D"},
  {K::F, "F"}, {K::G, "G"}, {K::H, "H"}, {K::J, "J"}, {K::K, "K"}, {K::L, "L"}, {K::Semicolon, ";"},
  {K::Apostrophe, "'"}, {K::Grave, "`"}, {K::LeftShift, "Left Shift"}, {K::Backslash, "\\"}, {K::Z, "Z"},
  {K::X, "X"}, {K::C, "C"}, {K::V, "V"}, {K::B, "B"}, {K::N, "N"}, {K::M, "M"}, {K::Comma, ","}, {K::Period, "."},
  {K::Slash, "/"}, {K::RightShift, "Right Shift"}, {K::KeypadMultiply, "Keypad *"}, {K::LeftAlt, "Left Alt"},
  {K::Space, "Space"}, {K::CapsLock, "Caps Lock"}, {K::F1, "F1"}, {K::F2, "F2"}, {K::F3, "F3"}, {K::F4, "F4"},
  {K::F5, "F5"}, {K::F6, "F6"}, {K::F7, "F7"}, {K::F8, "F8"}, {K::F9, "F9"}, {K::F10, "F10"},
  {K::NumLock, "Num Lock"}, {K::ScrollLock, "Scroll Lock"}, {K::Keypad7, "Keypad 7"}, {K::Keypad8, "Keypad 8"},
  {K::Keypad9, "Keypad 9"}, {K::KeypadMinus, "Keypad -"}, {K::Keypad4, "Keypad 4"}, {K::Keypad5, "Keypad 5"},
  {K::Keypad6, "Keypad 6"}, {K::KeypadPlus, "Keypad +"}, {K::Keypad1, "Keypad 1"}, {K::Keypad2, "Keypad 2"},
  {K::Keypad3, "Keypad 3"}, {K::Keypad0, "Keypad 0"}, {K::KeypadPeriod, "Keypad ."},
  {K::NonUsBackslash, "102nd key"}, {K::F11, "F11"}, {K::F12, "F12"}, {K::F13, "F13"}, {K::F14, "F14"},
  {K::F15, "F15"}, {K::Kana, "Kana"}, {K::Ro, "Ro"}, {K::Convert, "Convert"}, {K::NoConvert, "No Convert"},
  {K::Yen, "Yen"}, {K::KeypadEquals, "Keypad ="}, {K::PreviousTrack, "Previous Track"},
  {K::NextTrack, "Next Track"}, {K::KeypadEnter, "Keypad Enter"}, {K::RightCtrl, "Right Ctrl"}, {K::Mute, "Mute"},
  {K::Calculator, "Calculator"}, {K::Play, "Play"}, {K::Stop, "Stop"}, {K::VolumeDown, "Volume Down"},
  {K::VolumeUp, "Volume Up"}, {K::WebHome, "Web Home"}, {K::KeypadComma, "Keypad ,"}, {K::KeypadDivide, "Keypad /"},
  {K::PrintScreen, "Print Screen"}, {K::RightAlt, "Right Alt"}, {K::Pause, "Pause"}, {K::Home, "Home"},
  {K::Up, "Up arrow"}, {K::PageUp, "Page Up"}, {K::Left, "Left arrow"}, {K::Right, "Right arrow"}, {K::End, "End"},
  {K::Down, "Down arrow"}, {K::PageDown, "Page Down"}, {K::Insert, "Insert"}, {K::Delete, "Delete"},
  {K::LeftSuper, "Left Super"}, {K::RightSuper, "Right Super"}, {K::Menu, "Menu"}, {K::Power, "Power"},
  {K::Sleep, "Sleep"}, {K::Search, "Search"}, {K::Bookmarks, "Bookmarks"}, {K::Refresh, "Refresh"},
  {K::WebStop, "Web Stop"}, {K::WebForward, "Web Forward"}, {K::WebBack, "Web Back"},
  {K::MyComputer, "My Computer"}, {K::Mail, "Mail"}, {K::MediaSelect, "Media Select"},
});

// Null for a place outside the table; the callers then build a name from its number.
const char* FindName(KeyPlace key) {
  for (const NamedKey& named : kNames) {
    if (named.key == key) return named.name;
  }
  return nullptr;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Pads to two digits, so place 5 gives "0x05". KeyOfHex accepts at most two digits, so only places
// up to 0xFF survive the way back.
std::string Hex(KeyPlace key) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", IndexOf(key));
  return text;
}

// "0x01" to "0xFF"; None for anything else.
KeyPlace KeyOfHex(std::string_view text) {
  // The length is tested first, which makes reading text[0] and text[1] valid. It also demands one
  // or two digits after the prefix, so "0x" alone fails and code cannot pass 255.
  if (text.size() < 3 || text.size() > 4 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return KeyPlace::None;
  int code = 0;
  for (char c : text.substr(2)) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : -1;
    if (digit < 0) return KeyPlace::None;
    // For "0x1D" the digits are 1 and 13, so code goes from 0 to 1 and then to 1 * 16 + 13 = 29.
    code = code * 16 + digit;
  }
  return static_cast<KeyPlace>(code);
}

}  // namespace

std::string KeyName(KeyPlace key) {
  const char* name = FindName(key);
  return name != nullptr ? std::string(name) : "Key " + Hex(key);
}

// Leaves out the "Key " that KeyName puts before the number, because KeyOfHex expects the text to
// start with "0x".
std::string KeySettingName(KeyPlace key) {
  const char* name = FindName(key);
  return name != nullptr ? std::string(name) : Hex(key);
}

std::string ShortKeyName(KeyPlace key) {
  static constexpr std::pair<std::string_view, std::string_view> kShortPrefixes[] = {
      {"Keypad ", "KP"}, {"Left ", "L"}, {"Right ", "R"}};
  static constexpr std::pair<KeyPlace, const char*> kArrows[] = {
      {KeyPlace::Up, "\u2191"}, {KeyPlace::Down, "\u2193"}, {KeyPlace::Left, "\u2190"}, {KeyPlace::Right, "\u2192"}};
  // Arrows come before the prefixes: "Left arrow" also begins with "Left " and would otherwise
  // turn into "Larrow".
  for (const auto& [arrow, glyph] : kArrows) {
    if (key == arrow) return glyph;
  }
  const std::string name = KeyName(key);
  // Each prefix includes its space, so "Keypad 8" loses seven characters and becomes "KP8". A name
  // with none of these beginnings is returned whole.
  for (const auto& [prefix, shortPrefix] : kShortPrefixes) {
    if (name.starts_with(prefix)) return std::string(shortPrefix) + name.substr(prefix.size());
  }
  return name;
}

// A lone digit is the name of a digit key, not a number: "7" gives Digit7, while a place by number
// needs the "0x". Empty text matches neither form and gives None.
KeyPlace KeyPlaceOfName(std::string_view name) {
  for (const NamedKey& named : kNames) {
    if (SameLetters(name, named.name)) return named.key;
  }
  return KeyOfHex(name);
}

}  // namespace input
