// Key names: one table of every key a standard keyboard reports.
#include "input/key_names.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace input {
namespace {

// Translates between scan codes and key names through one table, searched from the start in both
// directions. A code without a name falls back to hexadecimal text, and text that matches no name
// is tried as hexadecimal. KeyName and ShortKeyName produce text for display, while KeySettingName
// and KeyCodeOfName form the pair that carries a key through a file and back.
struct NamedKey {
  int code;
  const char* name;
};

// Codes and names must both stay unique, the names even when case is ignored, because a search
// stops at its first match. No entry has code 0, which leaves 0 free to mean "no key". Names that
// begin with "Keypad ", "Left " or "Right " are also cut down by ShortKeyName, and the settings
// file stores these spellings, so renaming a key makes files with the old name unreadable.
constexpr auto kNames = std::to_array<NamedKey>({
    {0x01, "Esc"}, {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"}, {0x07, "6"}, {0x08, "7"},
    {0x09, "8"}, {0x0A, "9"}, {0x0B, "0"}, {0x0C, "-"}, {0x0D, "="}, {0x0E, "Backspace"}, {0x0F, "Tab"},
    {0x10, "Q"}, {0x11, "W"}, {0x12, "E"}, {0x13, "R"}, {0x14, "T"}, {0x15, "Y"}, {0x16, "U"}, {0x17, "I"},
    {0x18, "O"}, {0x19, "P"}, {0x1A, "["}, {0x1B, "]"}, {0x1C, "Enter"}, {0x1D, "Left Ctrl"}, {0x1E, "A"},
    {0x1F, "S"}, {0x20, "D"}, {0x21, "F"}, {0x22, "G"}, {0x23, "H"}, {0x24, "J"}, {0x25, "K"}, {0x26, "L"},
    {0x27, ";"}, {0x28, "'"}, {0x29, "`"}, {0x2A, "Left Shift"}, {0x2B, "\\"}, {0x2C, "Z"}, {0x2D, "X"},
    {0x2E, "C"}, {0x2F, "V"}, {0x30, "B"}, {0x31, "N"}, {0x32, "M"}, {0x33, ","}, {0x34, "."}, {0x35, "/"},
    {0x36, "Right Shift"}, {0x37, "Keypad *"}, {0x38, "Left Alt"}, {0x39, "Space"}, {0x3A, "Caps Lock"},
    {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"}, {0x3F, "F5"}, {0x40, "F6"}, {0x41, "F7"},
    {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"}, {0x45, "Num Lock"}, {0x46, "Scroll Lock"}, {0x47, "Keypad 7"},
    {0x48, "Keypad 8"}, {0x49, "Keypad 9"}, {0x4A, "Keypad -"}, {0x4B, "Keypad 4"}, {0x4C, "Keypad 5"},
    {0x4D, "Keypad 6"}, {0x4E, "Keypad +"}, {0x4F, "Keypad 1"}, {0x50, "Keypad 2"}, {0x51, "Keypad 3"},
    {0x52, "Keypad 0"}, {0x53, "Keypad ."}, {0x56, "102nd key"}, {0x57, "F11"}, {0x58, "F12"}, {0x64, "F13"},
    {0x65, "F14"}, {0x66, "F15"}, {0x70, "Kana"}, {0x73, "Ro"}, {0x79, "Convert"}, {0x7B, "No Convert"},
    {0x7D, "Yen"}, {0x8D, "Keypad ="}, {0x90, "Previous Track"}, {0x99, "Next Track"}, {0x9C, "Keypad Enter"},
    {0x9D, "Right Ctrl"}, {0xA0, "Mute"}, {0xA1, "Calculator"}, {0xA2, "Play"}, {0xA4, "Stop"},
    {0xAE, "Volume Down"}, {0xB0, "Volume Up"}, {0xB2, "Web Home"}, {0xB3, "Keypad ,"}, {0xB5, "Keypad /"},
    {0xB7, "Print Screen"}, {0xB8, "Right Alt"}, {0xC5, "Pause"}, {0xC7, "Home"}, {0xC8, "Up arrow"},
    {0xC9, "Page Up"}, {0xCB, "Left arrow"}, {0xCD, "Right arrow"}, {0xCF, "End"}, {0xD0, "Down arrow"},
    {0xD1, "Page Down"}, {0xD2, "Insert"}, {0xD3, "Delete"}, {0xDB, "Left Super"}, {0xDC, "Right Super"},
    {0xDD, "Menu"}, {0xDE, "Power"}, {0xDF, "Sleep"}, {0xE5, "Search"}, {0xE6, "Bookmarks"}, {0xE7, "Refresh"},
    {0xE8, "Web Stop"}, {0xE9, "Web Forward"}, {0xEA, "Web Back"}, {0xEB, "My Computer"}, {0xEC, "Mail"},
    {0xED, "Media Select"},
});

const char* FindName(int code) {
  for (const NamedKey& key : kNames) {
    if (key.code == code) return key.name;
  }
  return nullptr;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // casts to unsigned char.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string Hex(int code) {
  char text[8];
  // The mask limits the number to two digits, so the text is four characters and a terminator and
  // fits the buffer.
  std::snprintf(text, sizeof text, "0x%02X", code & 0xFF);
  return text;
}

// "0x01" to "0xFF"; 0 for anything else.
int CodeOfHex(std::string_view text) {
  // Three or four characters leave one or two digits after the prefix, so the result cannot exceed
  // 0xFF.
  if (text.size() < 3 || text.size() > 4 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return 0;
  int code = 0;
  for (char c : text.substr(2)) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : -1;
    if (digit < 0) return 0;
    // For "0x1D" the digits 1 and 13 give 1 and then 1 * 16 + 13 = 29. "0x00" also yields 0 and so
    // counts as no key.
    code = code * 16 + digit;
  }
  return code;
}

}  // namespace

std::string KeyName(int code) {
  const char* name = FindName(code);
  return name != nullptr ? std::string(name) : "Key " + Hex(code);
}

std::string KeySettingName(int code) {
  const char* name = FindName(code);
  return name != nullptr ? std::string(name) : Hex(code);
}

std::string ShortKeyName(int code) {
  static constexpr std::pair<std::string_view, std::string_view> kShortPrefixes[] = {
      {"Keypad ", "KP"}, {"Left ", "L"}, {"Right ", "R"}};
  static constexpr std::pair<int, const char*> kArrows[] = {
      {0xC8, "\u2191"}, {0xD0, "\u2193"}, {0xCB, "\u2190"}, {0xCD, "\u2192"}};
  // Arrows must be handled before the prefixes, or "Left arrow" would be shortened to "Larrow".
  for (const auto& [arrow, glyph] : kArrows) {
    if (code == arrow) return glyph;
  }
  const std::string name = KeyName(code);
  for (const auto& [prefix, shortPrefix] : kShortPrefixes) {
    // The prefixes include their trailing space, so "Keypad 8" becomes "KP8" with no gap. A name
    // without one of these prefixes is returned whole.
    if (name.starts_with(prefix)) return std::string(shortPrefix) + name.substr(prefix.size());
  }
  return name;
}

// Names are tried before hexadecimal, and plain numbers are not codes: "1" is the key labelled 1,
// code 0x02.
int KeyCodeOfName(std::string_view name) {
  for (const NamedKey& key : kNames) {
    if (SameLetters(name, key.name)) return key.code;
  }
  return CodeOfHex(name);
}

}  // namespace input
