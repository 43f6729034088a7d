// The computer player reads the match state it is given and writes commands: of the game's layer it
// includes only those two, so it cannot reach into the world or its random numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// The lookahead alone runs the match's tick, on a world of its own restored from a state.
TEST(ComputerLayerTest, OfTheGameItSeesOnlyTheMatchStateAndTheCommandRecords) {
  static const std::regex include(R"(^\s*#\s*include\s*"(game/[^"]+)\")");
  const std::set<std::string> seen = {"game/match_state.h", "game/commands.h"};
  const std::set<std::string> lookahead = {"game/match_state.h", "game/commands.h", "game/world.h", "game/game_tick.h"};
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GB_SOURCE_DIR) / "src/computer")) {
    ++files;
    const std::set<std::string>& allowed = entry.path().filename() == "lookahead.cpp" ? lookahead : seen;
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
