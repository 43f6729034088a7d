// Data files are read only when they are regular files within their limit, and never block.
#include "base/regular_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/released_fifo.h"

namespace {

namespace fs = std::filesystem;

// Exercises ReadRegularFile on real files in a temporary folder that is made afresh for each test
// and removed afterwards. Write creates a file there and returns its path, which goes to the
// reader together with a size limit. One test covers what must be read, the other what must be
// refused, including things that could block or never end.
class RegularFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real folder
    // name afterwards.
    std::string pattern = (fs::temp_directory_path() / "gb-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // With an error code remove_all reports a failed removal there instead of throwing.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string PathOf(const char* name) const { return (dir_ / name).string(); }
  std::string Write(const char* name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the path is returned.
    std::ofstream(PathOf(name), std::ios::binary) << text;
    return PathOf(name);
  }

  fs::path dir_;
};

TEST_F(RegularFileTest, ReadsWholeFilesUpToTheLimitThroughLinksToo) {
  // Ten bytes against a limit of 10: the limit itself is still allowed.
  const std::string path = Write("ten.bin", "0123456789");
  fs::create_symlink(path, PathOf("link.bin"));
  for (const std::string& name : {path, PathOf("link.bin")}) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadRegularFile(name, 10, bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
  }
  // Starts filled, to show that reading an empty file clears old contents.
  std::vector<std::uint8_t> empty{1, 2, 3};
  std::string error;
  ASSERT_TRUE(ReadRegularFile(Write("empty.bin", ""), 10, empty, error)) << error;
  EXPECT_TRUE(empty.empty());
}

// Each refusal names the file and its reason; the FIFO and the device are never waited on or read.
TEST_F(RegularFileTest, RefusesWhatIsNoRegularFileOrTooLargeWithoutBlocking) {
  const ReleasedFifo fifo(PathOf("fifo.png"));
  ASSERT_TRUE(fifo.Made());
  fs::create_symlink("/dev/zero", PathOf("zero.mp3"));
  fs::create_symlink(fifo.Path(), PathOf("fifo-link.png"));
  fs::create_directory(PathOf("folder.png"));
  struct Case {
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {PathOf("missing.png"), "No such file"},
      {fifo.Path(), "not a regular file"},
      {PathOf("fifo-link.png"), "not a regular file"},
      {PathOf("zero.mp3"), "not a regular file"},
      {PathOf("folder.png"), "a folder"},
      {Write("eleven.bin", "01234567890"), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The bytes and the flag start with the wrong answers, so the checks pass only if the call
    // really set them.
    std::vector<std::uint8_t> bytes{1};
    std::string error;
    bool read = true;
    EXPECT_TRUE(fifo.EndsWithin(std::chrono::seconds(10), [&] { read = ReadRegularFile(c.path, 10, bytes, error); }))
        << "blocked";
    EXPECT_FALSE(read);
    EXPECT_TRUE(bytes.empty());
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

}  // namespace
