// The players' keys in the settings file: written and read back, and each way a file can be wrong.
#include <gtest/gtest.h>

#include "input/key_bindings_ini.h"

namespace {

using input::Command;
using input::KeyBindings;
using K = input::KeyPlace;

KeyBindings Custom() {
  KeyBindings keys = KeyBindings::Defaults();
  keys.SetKey(0, Command::Kick, K::Space);
  keys.SetKey(1, Command::Forward, K::Keypad8);
  keys.SetKey(1, Command::Kick, static_cast<K>(0x5A));  // a key without a name
  return keys;
}

TEST(KeyBindingsIniTest, KeysWrittenReadBackAndOtherSectionsStay) {
  IniDocument document;
  std::string error;
  ASSERT_TRUE(IniDocument::Parse("[window]\nscale = 2\n", document, error));
  input::WriteKeyBindings(Custom(), document);
  const std::string text = document.Format();
  EXPECT_NE(text.find("[window]\nscale = 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("kick = Space\n"), std::string::npos) << text;
  EXPECT_NE(text.find("forward = Keypad 8\n"), std::string::npos) << text;
  EXPECT_NE(text.find("kick = 0x5A\n"), std::string::npos) << text;

  // Parsed again from the text, not taken from the first document, so the formatter and the parser
  // are both part of the round trip.
  IniDocument again;
  ASSERT_TRUE(IniDocument::Parse(text, again, error)) << error;
  // Starting from the defaults, the keys can only equal Custom() if each changed one came out of
  // the text.
  KeyBindings read = KeyBindings::Defaults();
  ASSERT_TRUE(input::ReadKeyBindings(again, read, error)) << error;
  EXPECT_EQ(read, Custom());
}

TEST(KeyBindingsIniTest, APlayerWithoutASectionKeepsTheKeysGiven) {
  IniDocument document;
  std::string error;
  ASSERT_TRUE(IniDocument::Parse("[player2]\nforward = I\nbackward = K\nleft = J\nright = L\nkick = Space\n",
                                 document, error));
  KeyBindings keys = KeyBindings::Defaults();
  ASSERT_TRUE(input::ReadKeyBindings(document, keys, error)) << error;
  EXPECT_EQ(keys.players[0], KeyBindings::Defaults().players[0]);
  EXPECT_EQ(keys.KeyOf(1, Command::Left), K::J);
  EXPECT_EQ(keys.KeyOf(1, Command::Kick), K::Space);
}

TEST(KeyBindingsIniTest, ADamagedSectionIsRefusedWithWhereAndWhy) {
  const std::string full = "forward = W\nbackward = S\nleft = A\nright = D\n";
  struct Case {
    std::string text;
    const char* problem;
  };
  // The last two problems name no line, since they concern the set of keys as a whole. Player 2's
  // Up arrow is not in the text: it comes from the keys passed in, so the check covers both
  // players even when only one has a section.
  const Case cases[] = {
      {"[player1]\n" + full, "line 1: [player1] has no kick key"},
      {"[player1]\n" + full + "kick = Space\njump = J\n", "line 7: \"jump\" is none of forward, backward, left, right and kick"},
      {"[player1]\n" + full + "kick = Spcae\n", "line 6: \"Spcae\" is not a key"},
      {"[player1]\n" + full + "forward = Q\n", "line 6: a second forward key"},
      {"[player1]\n" + full + "kick = Up arrow\n", "Up arrow is both player 1's kick and player 2's forward"},
      {"[player1]\n" + full + "kick = Esc\n", "Esc cannot be player 1's kick: the window keeps it for itself"},
  };
  for (const Case& c : cases) {
    IniDocument document;
    std::string problem;
    // The text itself must parse, so that the refusal below comes from reading the keys.
    ASSERT_TRUE(IniDocument::Parse(c.text, document, problem)) << c.text;
    KeyBindings keys = KeyBindings::Defaults();
    EXPECT_FALSE(input::ReadKeyBindings(document, keys, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
    // A refused section changes nothing. In the "jump" case a valid kick = Space comes before the
    // bad line, so a half-applied read would show here.
    EXPECT_EQ(keys, KeyBindings::Defaults()) << c.text;
  }
}

}  // namespace
