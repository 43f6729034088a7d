// The computer player reads the match state it is given and writes commands: of the game's layer it
// includes only those two, so it cannot reach into the world or its random numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

TEST(ComputerLayerTest, OfTheGameItSeesOnlyTheMatchStateAndTheCommandRecords) {
  static const std::regex include(R"(^\s*#\s*include\s*"(game/[^"]+)\")");
  const std::set<std::string> allowed = {"game/match_state.h", "game/commands.h"};
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GB_SOURCE_DIR) / "src/computer")) {
    ++files;
    std::ifstream file(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(file, line)) {
      if (std::regex_search(line, match, include)) {
        EXPECT_TRUE(allowed.count(match[1].str()) == 1) << entry.path().filename() << " includes " << match[1];
      }
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
