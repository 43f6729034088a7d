// Key names: every place reads back from the name written for it, in any case, and nothing else does.
#include <gtest/gtest.h>

#include "input/key_names.h"

namespace {

using K = input::KeyPlace;

TEST(KeyNamesTest, EveryPlaceReadsBackFromItsSettingName) {
  for (int index = 1; index < input::kKeyPlaceCount; ++index) {
    const auto key = static_cast<K>(index);
    EXPECT_EQ(input::KeyPlaceOfName(input::KeySettingName(key)), key) << input::KeySettingName(key);
  }
}

TEST(KeyNamesTest, NamesAsPlayersReadThemAndTextsThatNameNoKey) {
  struct Case {
    const char* text;
    K key;
  };
  const Case cases[] = {
      {"W", K::W}, {"w", K::W}, {"Left Ctrl", K::LeftCtrl}, {"left ctrl", K::LeftCtrl}, {"Up arrow", K::Up},
      {"Keypad 8", K::Keypad8}, {"=", K::Equals},
      // Places by number, as the settings file writes a key without a name: the old scan codes.
      {"0x1D", K::LeftCtrl}, {"0X9d", K::RightCtrl}, {"0xC8", K::Up}, {"0x5A", static_cast<K>(0x5A)},
      {"", K::None}, {"Left  Ctrl", K::None}, {"Ctrl", K::None}, {"0x", K::None}, {"0x100", K::None},
      {"0x00", K::None}, {"0xG1", K::None}, {"WW", K::None},
  };
  for (const Case& c : cases) EXPECT_EQ(input::KeyPlaceOfName(c.text), c.key) << '"' << c.text << '"';
  EXPECT_EQ(input::KeyName(K::RightCtrl), "Right Ctrl");
  EXPECT_EQ(input::KeyName(static_cast<K>(0x5A)), "Key 0x5A");
  EXPECT_EQ(input::KeySettingName(static_cast<K>(0x5A)), "0x5A");
}

TEST(KeyNamesTest, ShortNamesForTheControlPanel) {
  struct Case {
    K key;
    const char* name;
  };
  const Case cases[] = {{K::W, "W"},           {K::Up, "\u2191"},          {K::Left, "\u2190"},
                        {K::Right, "\u2192"},  {K::Down, "\u2193"},        {K::LeftCtrl, "LCtrl"},
                        {K::RightShift, "RShift"}, {K::Keypad8, "KP8"},     {K::KeypadEnter, "KPEnter"},
                        {K::Space, "Space"},   {static_cast<K>(0x5A), "Key 0x5A"}};
  for (const Case& c : cases) EXPECT_EQ(input::ShortKeyName(c.key), c.name) << c.name;
}

}  // namespace
