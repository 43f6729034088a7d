// The Sound switch and the volume in the settings file: written and read back, and each way the section can be wrong.
#include <gtest/gtest.h>

#include "game/sound_settings.h"

namespace {

// Takes the sound settings through the ini document in both directions and checks how bad input is
// refused. Writing adds a section to a document and leaves the rest of its text alone; reading
// fills a struct the caller has already set. That struct changes only when the whole section is
// right, so a caller can pass its defaults in and keep them when the section is absent or wrong.
TEST(SoundSettingsTest, WrittenReadBackAndOtherSectionsStay) {
  IniDocument document;
  std::string error;
  ASSERT_TRUE(IniDocument::Parse("[player1]\n# mine\nkick = Space\n", document, error));
  WriteSoundSettings(SoundSettings{false, 35}, document);
  const std::string text = document.Format();
  EXPECT_NE(text.find("[player1]\n# mine\nkick = Space\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[sound]\non = no\nvolume = 35\n"), std::string::npos) << text;

  // Parsed from the formatted text into a new document, so the values must survive as text and not
  // just in memory.
  IniDocument again;
  ASSERT_TRUE(IniDocument::Parse(text, again, error)) << error;
  SoundSettings read;
  ASSERT_TRUE(ReadSoundSettings(again, read, error)) << error;
  EXPECT_EQ(read, (SoundSettings{false, 35}));
}

TEST(SoundSettingsTest, WithoutTheSectionTheSettingsGivenStay) {
  IniDocument document;
  std::string error;
  ASSERT_TRUE(IniDocument::Parse("[player1]\n", document, error));
  SoundSettings settings{false, 20};
  // A missing section counts as success, unlike a section that lacks one of its keys.
  EXPECT_TRUE(ReadSoundSettings(document, settings, error));
  EXPECT_EQ(settings, (SoundSettings{false, 20}));
}

TEST(SoundSettingsTest, EachWrongSectionIsRefusedWithItsLineAndChangesNothing) {
  // Lines count from 1. A bad value or key is reported at its own line, a missing key at the
  // section's header, which is why the case with a leading blank line says 2.
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"[sound]\non = maybe\nvolume = 50\n", "line 2: \"on\" is yes or no, not \"maybe\""},
      {"[sound]\non = yes\nvolume = 101\n", "line 3: the volume is a whole number from 0 to 100, not \"101\""},
      {"[sound]\non = yes\nvolume = -1\n", "line 3: the volume is a whole number from 0 to 100, not \"-1\""},
      {"[sound]\non = yes\nvolume = 50%\n", "line 3: the volume is a whole number from 0 to 100, not \"50%\""},
      {"[sound]\non = yes\nvolume =\n", "line 3: the volume is a whole number from 0 to 100, not \"\""},
      {"[sound]\non = yes\n", "line 1: [sound] has no volume"},
      {"\n[sound]\nvolume = 3\n", "line 2: [sound] has no on"},
      {"[sound]\non = yes\non = no\nvolume = 3\n", "line 3: a second on"},
      {"[sound]\nloud = 3\n", "line 2: \"loud\" is neither on nor volume"},
  };
  for (const auto& c : cases) {
    IniDocument document;
    std::string problem;
    // The syntax is right in each case, so the refusal has to come from reading the settings.
    ASSERT_TRUE(IniDocument::Parse(c.text, document, problem)) << c.text;
    SoundSettings settings{false, 20};
    EXPECT_FALSE(ReadSoundSettings(document, settings, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
    // Several cases hold a good "on = yes" before the bad volume; on must still be false, so
    // nothing is stored until both are checked.
    EXPECT_EQ(settings, (SoundSettings{false, 20})) << c.text;
  }
}

}  // namespace
