// The players' keys in the settings file: defaults without one, a damaged one reported and left alone,
// changes written with the rest of the file kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/key_settings.h"
#include "app/lobby_room.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using input::Command;
using input::KeyBindings;

// Checks KeySettings without a window, on real files in a scratch folder. Load gives back usable
// keys in the cases tried here, falling back to the defaults, and tells through its problem
// argument what was wrong with the file. The saves return false and fill in an error when they
// cannot write. Each save replaces its own entries and keeps the rest, so the tests write one
// part, save another and then read the whole back.
class KeySettingsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.Path().empty()); }
  void Write(const std::string& text) { test_support::WriteFile(path_, text); }
  static std::string Contents(const fs::path& path) { return test_support::FileContents(path); }
  // One change for each player, so a round trip shows that both sections are kept. The new keys
  // must not be in use by another command, as a key used twice makes the file count as damaged.
  static KeyBindings Custom() {
    KeyBindings keys = KeyBindings::Defaults();
    keys.SetKey(0, Command::Forward, input::KeyPlace::Q);
    keys.SetKey(1, Command::Kick, input::KeyPlace::Space);
    return keys;
  }

  test_support::ScratchFolder scratch_;
  const fs::path path_ = scratch_.Path() / "gridbrawl" / "gridbrawl.ini";
};

TEST_F(KeySettingsTest, NoFileMeansTheDefaultsAndLoadingWritesNothing) {
  const KeySettings settings(path_);
  // The leftover text shows that Load sets the string itself, even when it has nothing to report.
  std::string problem = "stale";
  EXPECT_EQ(settings.Load(problem), KeyBindings::Defaults());
  EXPECT_EQ(problem, "");
  EXPECT_FALSE(fs::exists(path_.parent_path()));

  const KeySettings nowhere("");
  EXPECT_EQ(nowhere.Load(problem), KeyBindings::Defaults());
  EXPECT_EQ(problem, "");
  std::string error;
  EXPECT_FALSE(nowhere.Save(Custom(), error));
  EXPECT_FALSE(error.empty());
}

TEST_F(KeySettingsTest, SavedKeysLoadAgainAndOtherSettingsStay) {
  Write("[window]\nscale = 2\n");
  const KeySettings settings(path_);
  std::string error;
  ASSERT_TRUE(settings.Save(Custom(), error)) << error;
  const std::string text = Contents(path_);
  // The text that was there still opens the file, so the players' sections were added after it.
  EXPECT_EQ(text.rfind("[window]\nscale = 2\n", 0), 0u) << text;
  EXPECT_NE(text.find("[player1]\nforward = Q\n"), std::string::npos) << text;
  std::string problem;
  EXPECT_EQ(settings.Load(problem), Custom());
  EXPECT_EQ(problem, "");
}

// A file as earlier versions of the game wrote it: the same keys load from it, and saving them again
// writes it byte for byte, a key without a name by its old number.
TEST_F(KeySettingsTest, AFileWrittenBeforeLoadsToTheSameKeysAndIsWrittenTheSame) {
  const std::string written =
      "# Gridbrawl's settings. The keys are best changed in the game: right-click its window, Controls...\n"
      "# Keys by the names the Controls dialog shows, or by scan code (0x1D). Sound: on = yes or no, volume 0 to "
      "100.\n"
      "\n"
      "[player1]\n"
      "forward = Q\n"
      "backward = Left Shift\n"
      "left = Keypad 4\n"
      "right = 102nd key\n"
      "kick = Space\n"
      "\n"
      "[player2]\n"
      "forward = Up arrow\n"
      "backward = Down arrow\n"
      "left = 0x5A\n"
      "right = Right arrow\n"
      "kick = Right Ctrl\n"
      "\n";
  using K = input::KeyPlace;
  KeyBindings expected;
  // The keys stand in the order of the commands: forward, backward, left, right, kick. "102nd key"
  // is therefore the right key, NonUsBackslash, and the bare 0x5A in the file is read as that very
  // value, made here with a cast.
  expected.players[0].keys = {K::Q, K::LeftShift, K::Keypad4, K::NonUsBackslash, K::Space};
  expected.players[1].keys = {K::Up, K::Down, static_cast<K>(0x5A), K::Right, K::RightCtrl};
  Write(written);
  const KeySettings settings(path_);
  std::string problem;
  const KeyBindings loaded = settings.Load(problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(loaded, expected);
  std::string error;
  // With the file gone Save has to write it whole, the comment lines at its top included, instead
  // of editing text already there.
  fs::remove(path_);
  ASSERT_TRUE(settings.Save(loaded, error)) << error;
  EXPECT_EQ(Contents(path_), written);
}

TEST_F(KeySettingsTest, ADamagedFileIsReportedGivesTheDefaultsAndIsKeptAsideOnlyWhenKeysChange) {
  struct Case {
    const char* what;
    std::string text;
    const char* problem;
  };
  // The faults are found at different depths. The first text does not parse and the second names
  // an unknown key. The third is well formed, but player 2 is not in it and so keeps the default
  // Up arrow for forward, which clashes with player 1's kick; that message names no line. The
  // fourth shows that Load checks the sound section as well as the keys.
  const Case cases[] = {
      {"not an ini file", "\x89PNG\r\n", ": line 1: an entry before the first [section]"},
      {"an unknown key", "[player2]\nforward = I\nbackward = K\nleft = J\nright = L\nkick = Hyper\n",
       ": line 6: \"Hyper\" is not a key"},
      {"a key twice", "[player1]\nforward = W\nbackward = S\nleft = A\nright = D\nkick = Up arrow\n",
       ": Up arrow is both player 1's kick and player 2's forward"},
      {"a volume that is no number", "[sound]\non = yes\nvolume = loud\n",
       ": line 3: the volume is a whole number from 0 to 100, not \"loud\""},
  };
  for (const Case& c : cases) {
    Write(c.text);
    const KeySettings settings(path_);
    std::string problem;
    EXPECT_EQ(settings.Load(problem), KeyBindings::Defaults()) << c.what;
    EXPECT_EQ(problem, path_.string() + c.problem) << c.what;
    // Loading has moved or mended nothing; the text goes to the .damaged file only with the Save
    // below.
    EXPECT_EQ(Contents(path_), c.text) << c.what;

    std::string error;
    ASSERT_TRUE(settings.Save(Custom(), error)) << c.what << ": " << error;
    EXPECT_EQ(Contents(path_.string() + ".damaged"), c.text) << c.what;
    EXPECT_EQ(settings.Load(problem), Custom()) << c.what;
    EXPECT_EQ(problem, "") << c.what;
    // Removed so that the next case starts without a kept copy.
    fs::remove(path_.string() + ".damaged");
  }
}

TEST_F(KeySettingsTest, TheSoundIsKeptBesideTheKeysAndEachSaveKeepsTheOther) {
  Write("[window]\nscale = 2\n");
  const KeySettings settings(path_);
  std::string error;
  // The keys are saved between two sounds, so the second SaveSound has both to replace off and 40
  // with on and 60 and to carry the keys along.
  ASSERT_TRUE(settings.SaveSound(SoundSettings{false, 40}, error)) << error;
  ASSERT_TRUE(settings.Save(Custom(), error)) << error;
  ASSERT_TRUE(settings.SaveSound(SoundSettings{true, 60}, error)) << error;
  const std::string text = Contents(path_);
  EXPECT_EQ(text.rfind("[window]\nscale = 2\n", 0), 0u) << text;
  std::string problem;
  const KeySettings::Settings loaded = settings.LoadAll(problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(loaded.keys, Custom());
  // The outer parentheses are for the preprocessor, which would otherwise take the comma inside
  // the braces as one between macro arguments.
  EXPECT_EQ(loaded.sound, (SoundSettings{true, 60}));
}

TEST_F(KeySettingsTest, AFileThatCannotBeReadIsReportedNotRead) {
  // This makes a folder at the file's own path, so something exists there that cannot be read as a
  // file.
  fs::create_directories(path_);
  const KeySettings settings(path_);
  std::string problem;
  EXPECT_EQ(settings.Load(problem), KeyBindings::Defaults());
  EXPECT_EQ(problem, path_.string() + ": a folder, not a file");
}

// XDG_CONFIG_HOME naming a file: there is no settings file, and saving names the folder it cannot make.
TEST(KeySettingsFolderTest, AFileWhereTheFolderShouldBeIsNamedWhenSaving) {
  test_support::ScratchFolder scratch;
  const fs::path configHome = scratch.Path() / "config";
  test_support::WriteFile(configHome, "not a folder");
  const fs::path path = configHome / "gridbrawl" / "gridbrawl.ini";
  const KeySettings settings(path);
  std::string problem = "stale";
  EXPECT_EQ(settings.Load(problem), KeyBindings::Defaults());
  EXPECT_EQ(problem, "");
  std::string error;
  EXPECT_FALSE(settings.Save(KeyBindings::Defaults(), error));
  // The file stands where the folder should be made.
  EXPECT_EQ(error.find(configHome.string() + ": cannot make the folder"), 0u) << error;
  EXPECT_EQ(error.find("damaged"), std::string::npos) << error;
  EXPECT_EQ(test_support::FileContents(configHome), "not a folder");
}

// The lobby typed in the dialog replaces the file's lobby, and only it: the keys, the sound and the
// section's other entries stay, and the game reads the new lobby back.
TEST_F(KeySettingsTest, SavingTheLobbyKeepsTheRestOfTheFile) {
  const KeySettings settings(path_.string());
  std::string error;
  ASSERT_TRUE(settings.Save(Custom(), error)) << error;
  ASSERT_TRUE(settings.SaveSound({false, 40}, error)) << error;
  // The argument is built in full before Write replaces the file, so the keys and the sound saved
  // above are carried over into the new text.
  Write(Contents(path_) + "\n[online]\nlobby = 192.0.2.7\nother = kept\n");
  ASSERT_TRUE(settings.SaveLobby("198.51.100.3:24643", error)) << error;
  EXPECT_EQ(ConfiguredLobby(path_.string()), "198.51.100.3:24643");
  const std::string text = Contents(path_);
  // Here error serves as Load's problem argument and is shown if the keys differ.
  EXPECT_EQ(settings.Load(error), Custom()) << error;
  EXPECT_NE(text.find("other = kept"), std::string::npos) << text;
  EXPECT_NE(text.find("volume = 40"), std::string::npos) << text;
  EXPECT_EQ(text.find("192.0.2.7"), std::string::npos) << text;

  // A file without the section gets one.
  fs::remove(path_);
  ASSERT_TRUE(settings.SaveLobby("203.0.113.9", error)) << error;
  EXPECT_EQ(ConfiguredLobby(path_.string()), "203.0.113.9");
}

}  // namespace
