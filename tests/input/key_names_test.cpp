// Key names: every code reads back from the name written for it, in any case, and nothing else does.
#include <gtest/gtest.h>

#include "input/key_names.h"

namespace {

TEST(KeyNamesTest, EveryCodeReadsBackFromItsSettingName) {
  // 0 is left out because it means no key. The loop also proves the names distinct: if two codes
  // shared one, it could read back as only one of them.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(input::KeyCodeOfName(input::KeySettingName(code)), code) << input::KeySettingName(code);
  }
}

TEST(KeyNamesTest, NamesAsPlayersReadThemAndTextsThatNameNoKey) {
  struct Case {
    const char* text;
    int code;
  };
  // Upper and lower case are the same, but spaces must match exactly. A code needs hex digits
  // after 0x and a value from 1 to 255, so 0x100 and 0x00 both give 0, no key.
  const Case cases[] = {
      {"W", 0x11},          {"w", 0x11},         {"Left Ctrl", 0x1D},  {"left ctrl", 0x1D}, {"Up arrow", 0xC8},
      {"Keypad 8", 0x48},   {"=", 0x0D},         {"0x1D", 0x1D},       {"0X9d", 0x9D},      {"0x5A", 0x5A},
      {"", 0},              {"Left  Ctrl", 0},   {"Ctrl", 0},          {"0x", 0},           {"0x100", 0},
      {"0x00", 0},          {"0xG1", 0},         {"WW", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(input::KeyCodeOfName(c.text), c.code) << '"' << c.text << '"';
  EXPECT_EQ(input::KeyName(0x9D), "Right Ctrl");
  EXPECT_EQ(input::KeyName(0x5A), "Key 0x5A");
  // The settings file gets the bare code, the form KeyCodeOfName accepts, where players read "Key
  // 0x5A".
  EXPECT_EQ(input::KeySettingName(0x5A), "0x5A");
}

TEST(KeyNamesTest, ShortNamesForTheControlPanel) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {{0x11, "W"}, {0xC8, "\u2191"}, {0xCB, "\u2190"}, {0xCD, "\u2192"}, {0xD0, "\u2193"}, {0x1D, "LCtrl"},
                        {0x36, "RShift"}, {0x48, "KP8"}, {0x9C, "KPEnter"}, {0x39, "Space"}, {0x5A, "Key 0x5A"}};
  // A failure prints the code in decimal, so 0x5A shows up as 90.
  for (const Case& c : cases) EXPECT_EQ(input::ShortKeyName(c.code), c.name) << c.code;
}

}  // namespace
