// Where the settings file lives, and how it is written: whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/file_replace.h"
#include "platform/files/settings_path.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsPathTest, XdgConfigHomeFirstThenHomesDotConfig) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* path;
  };
  // An absolute XDG value wins and is used without .config. An unset or relative one falls back to
  // the home folder, and with neither variable set there is no path at all.
  const Case cases[] = {
      {"/x/conf", "/home/p", "/x/conf/gridbrawl/gridbrawl.ini"},
      {nullptr, "/home/p", "/home/p/.config/gridbrawl/gridbrawl.ini"},
      {"", "/home/p", "/home/p/.config/gridbrawl/gridbrawl.ini"},
      {"relative/conf", "/home/p", "/home/p/.config/gridbrawl/gridbrawl.ini"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, so unset variables are printed as words.
    EXPECT_EQ(platform::SettingsPathFrom(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(unset)") << " "
                                                                 << (c.home ? c.home : "(unset)");
  }
}

class FileReplaceTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test works on paths under an
  // empty root.
  void SetUp() override { ASSERT_FALSE(root_.empty()); }
  static std::string Contents(const fs::path& path) { return test_support::FileContents(path); }
  static fs::perms Permissions(const fs::path& path) { return fs::status(path).permissions(); }
  // Nothing but the files named: no half-written file left behind.
  static std::size_t FilesIn(const fs::path& folder) {
    // Counts direct entries, folders included, and does not go into them.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  // Has to stay above root_: members are initialised in the order they are declared, and root_ is
  // read from this one.
  test_support::ScratchFolder scratch_;
  const fs::path root_ = scratch_.Path();
};

TEST_F(FileReplaceTest, MakesPrivateFoldersAndReplacesKeepingPermissions) {
  // Neither folder exists yet, so the first write has to make both.
  const fs::path file = root_ / "conf" / "gridbrawl" / "gridbrawl.ini";
  std::string error;
  ASSERT_TRUE(platform::ReplaceFile(file, "one\n", error)) << error;
  EXPECT_EQ(Contents(file), "one\n");
  EXPECT_EQ(Permissions(root_ / "conf"), fs::perms::owner_all);
  EXPECT_EQ(Permissions(file.parent_path()), fs::perms::owner_all);
  EXPECT_EQ(Permissions(file), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  // Narrowed from the 0644 of a new file to 0600, so the second write shows whether it keeps the
  // old file's mode or falls back to the default.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(platform::ReplaceFile(file, "two\n", error)) << error;
  EXPECT_EQ(Contents(file), "two\n");
  EXPECT_EQ(Permissions(file), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FilesIn(file.parent_path()), 1u);
}

TEST_F(FileReplaceTest, ALinkIsFollowedToTheFileItNames) {
  const fs::path real = root_ / "dotfiles" / "gridbrawl.ini";
  fs::create_directories(real.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on file before it is
  // replaced.
  std::ofstream(real) << "old\n";
  const fs::path link = root_ / "gridbrawl.ini";
  fs::create_symlink(real, link);
  std::string error;
  ASSERT_TRUE(platform::ReplaceFile(link, "new\n", error)) << error;
  // Renaming a new file over the link's own path would leave a regular file here and the old text
  // in the real one; both checks together rule that out.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(real), "new\n");
}

TEST_F(FileReplaceTest, AFailureSaysWhereAndLeavesNothingHalfWritten) {
  // A folder where the file should be cannot be replaced; a file where a folder should be cannot hold one.
  const fs::path folder = root_ / "gridbrawl.ini";
  // The inner folder shows that the refused call did not clear out what stood in its way.
  fs::create_directories(folder / "inside");
  std::string error;
  EXPECT_FALSE(platform::ReplaceFile(folder, "new\n", error));
  EXPECT_NE(error.find(folder.string() + ": cannot replace"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  // The one entry is the folder itself, so a leftover temporary file would make it two.
  EXPECT_EQ(FilesIn(root_), 1u);

  std::ofstream(root_ / "plain") << "old\n";
  // The parent of this path is a regular file, so the call fails while making folders, before it
  // has a place to write.
  EXPECT_FALSE(platform::ReplaceFile(root_ / "plain" / "gridbrawl.ini", "new\n", error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
  EXPECT_EQ(Contents(root_ / "plain"), "old\n");
}

TEST_F(FileReplaceTest, AFolderItCannotWriteInLeavesTheOldFile) {
  // Root ignores the permission bits, so the write below would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const fs::path file = root_ / "gridbrawl.ini";
  std::ofstream(file) << "old\n";
  // Read and execute still allow listing the folder and opening the old file, which the last
  // checks need, but no new entry can be created in it.
  fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(platform::ReplaceFile(file, "new\n", error));
  EXPECT_NE(error.find(file.string() + ": cannot write beside it"), std::string::npos) << error;
  EXPECT_EQ(Contents(file), "old\n");
  EXPECT_EQ(FilesIn(root_), 1u);
}

}  // namespace
