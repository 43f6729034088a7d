// Finding the data folder from another current folder, and what the game says when it finds none.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/start_up_report.h"
#include "report/process_messages.h"
#include "platform/ui/font.h"
#include "platform/ui/window_system.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh tree under the temporary folder: two folders without game data, one with
// Textures and one with sound. EnterDataFolder changes the current folder of the whole process, so
// the fixture saves it first and restores it afterwards. The process id in the root's name keeps
// test processes running at once out of each other's trees.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    root_ = fs::temp_directory_path() / ("gridbrawl-data-folder-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* folder : {"empty", "other", "installed/Textures", "sounds-only/sound"}) {
      fs::create_directories(root_ / folder);
    }
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }

  fs::path previous_;
  fs::path root_;
};

TEST_F(DataFolderTest, AFolderWithEitherTexturesOrSoundStaysTheCurrentOne) {
  for (const char* folder : {"installed", "sounds-only"}) {
    fs::current_path(root_ / folder);
    // The folder sounds-only is offered as well, yet the current folder wins and is the only one
    // looked in.
    const DataFolderSearch search = EnterDataFolder({root_ / "other", root_ / "sounds-only"});
    EXPECT_TRUE(search.found) << folder;
    EXPECT_EQ(fs::current_path(), root_ / folder);
    EXPECT_EQ(search.lookedIn, std::vector<fs::path>{root_ / folder});
  }
}

TEST_F(DataFolderTest, FromAnotherFolderTheFirstConfiguredFolderWithTheDataBecomesCurrent) {
  fs::current_path(root_ / "empty");
  const DataFolderSearch search = EnterDataFolder({root_ / "other", root_ / "installed", root_ / "sounds-only"});
  EXPECT_TRUE(search.found);
  EXPECT_EQ(fs::current_path(), root_ / "installed");
  // The search stops at the first hit: sounds-only holds data as well but is not looked in.
  EXPECT_EQ(search.lookedIn, (std::vector<fs::path>{root_ / "empty", root_ / "other", root_ / "installed"}));
}

TEST_F(DataFolderTest, FindingNoneKeepsTheFolderAndSaysWhereItLookedAndHowToStart) {
  fs::current_path(root_ / "empty");
  const DataFolderSearch search = EnterDataFolder({root_ / "other", root_ / "missing"});
  EXPECT_FALSE(search.found);
  EXPECT_EQ(fs::current_path(), root_ / "empty");
  const std::string text = NoDataFolderMessage(search);
  for (const char* folder : {"empty", "other", "missing"}) {
    // The two spaces and the line break make the match cover a whole listed line, so a path that
    // merely begins the same does not count.
    EXPECT_NE(text.find("  " + (root_ / folder).string() + "\n"), std::string::npos) << folder << " in\n" << text;
  }
  EXPECT_NE(text.find("cd assets && ../build/gridbrawl"), std::string::npos) << text;
  EXPECT_NE(text.find("command gridbrawl"), std::string::npos) << text;

  // Once, on standard error and in a box.
  report::RecordingMessageSink boxes;
  const report::ScopedMessageSink sink(&boxes);
  ::testing::internal::CaptureStderr();
  ReportStartUpProblem(text);
  // Comparing the whole captured output also proves that the text is written once.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "gridbrawl: " + text + "\n");
  ASSERT_EQ(boxes.messages.size(), 1u);
  EXPECT_EQ(boxes.messages[0].text, text);
  EXPECT_EQ(boxes.messages[0].caption, "Gridbrawl");
}

// The build's own binary: beside it the install's share/gridbrawl is looked for first, then the
// source tree's assets/ (where these tests run the game's pictures from).
TEST(ConfiguredDataFoldersTest, TheInstalledFolderBesideTheBinaryThenTheSourceTreesAssets) {
  const std::vector<fs::path> folders = ConfiguredDataFolders();
  ASSERT_EQ(folders.size(), 2u);
  // On Linux this link leads to the running executable.
  const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path();
  // The dots are resolved in the text alone, so the folder need not exist: /x/build/tests gives
  // /x/share/gridbrawl.
  EXPECT_EQ(folders[0], (binary / "../../share/gridbrawl").lexically_normal());
  EXPECT_EQ(folders[1], fs::path(GB_ASSETS_DIR));
  EXPECT_TRUE(HoldsGameData(folders[1]));
}

// Without any font (fontconfig given a configuration with no font folders) the game says so at
// start-up; with its fonts it says nothing.
TEST(StartUpReportTest, NoFontForTheTextsIsSaidOnceAndAFoundDataFolderIsNotMentioned) {
  ASSERT_TRUE(ui::WindowSystem::Get().Startup()) << SDL_GetError();
  const fs::path config = fs::temp_directory_path() / ("gridbrawl-no-fonts-" + std::to_string(::getpid()) + ".conf");
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n";
  const char* previous = std::getenv("FONTCONFIG_FILE");
  // Copied because setenv may invalidate the pointer from getenv; afterwards previous only tells
  // whether the variable was set.
  const std::string kept = previous != nullptr ? previous : "";
  report::RecordingMessageSink boxes;
  const report::ScopedMessageSink sink(&boxes);

  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  // The font lookup is dropped after each change of the variable, so that the next one starts from
  // the new setting.
  ui::ReleaseFontLookup();
  ::testing::internal::CaptureStderr();
  // With found set, the data folder gives no cause for a report, which leaves the missing font.
  ReportStartUpProblems(DataFolderSearch{{}, true});
  const std::string withoutFonts = ::testing::internal::GetCapturedStderr();

  // The environment goes back before the second report, which must find the usual fonts, and
  // before any later check can fail.
  if (previous != nullptr) {
    setenv("FONTCONFIG_FILE", kept.c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  ui::ReleaseFontLookup();
  fs::remove(config);
  ::testing::internal::CaptureStderr();
  ReportStartUpProblems(DataFolderSearch{{}, true});
  const std::string withFonts = ::testing::internal::GetCapturedStderr();
  ui::WindowSystem::Get().Shutdown();

  EXPECT_EQ(withoutFonts.rfind("gridbrawl: No font was found for the game's texts", 0), 0u) << withoutFonts;
  EXPECT_NE(withoutFonts.find("show no words"), std::string::npos) << withoutFonts;
  // The sink was in place for both reports, so one message also shows that the second opened no
  // box.
  ASSERT_EQ(boxes.messages.size(), 1u);
  EXPECT_EQ("gridbrawl: " + boxes.messages[0].text + "\n", withoutFonts);
  EXPECT_EQ(withFonts, "");
}

}  // namespace
