// The layers that only simulate reach no part of the drawing beyond the render states a shape node
// keeps: no device, texture or draw context header, however many includes away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every header of src/ that file includes, directly or through others, as "folder/name.h".
std::set<std::string> ReachedHeaders(const fs::path& src, const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::set<std::string> reached;
  std::vector<fs::path> pending{file};
  while (!pending.empty()) {
    std::ifstream in(pending.back());
    pending.pop_back();
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, match, include)) continue;
      const std::string header = match[1].str();
      if (fs::exists(src / header) && reached.insert(header).second) pending.push_back(src / header);
    }
  }
  return reached;
}

// The drawing headers among reached, leaving out the one a simulating layer may see.
std::vector<std::string> DrawingHeaders(const std::set<std::string>& reached) {
  std::vector<std::string> drawing;
  for (const std::string& header : reached) {
    if (header.rfind("gfx/", 0) == 0 && header != "gfx/render_state.h") drawing.push_back(header);
  }
  return drawing;
}

TEST(DrawingReachTest, FollowsIncludesThroughOtherHeaders) {
  const fs::path src = fs::path(GB_SOURCE_DIR) / "src";
  const std::set<std::string> reached = ReachedHeaders(src, src / "views" / "game_view.cpp");
  EXPECT_EQ(reached.count("gfx/device.h"), 1u) << "through views/device_viewport.h";
  EXPECT_EQ(DrawingHeaders({"gfx/render_state.h", "game/world.h"}), std::vector<std::string>{});
  EXPECT_EQ(DrawingHeaders({"gfx/device.h"}), std::vector<std::string>{"gfx/device.h"});
}

TEST(DrawingReachTest, TheSimulatingLayersReachNoDrawingHeader) {
  const fs::path src = fs::path(GB_SOURCE_DIR) / "src";
  for (const char* folder : {"base", "rules", "game", "replay", "computer", "net"}) {
    for (const auto& entry : fs::directory_iterator(src / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::vector<std::string> drawing = DrawingHeaders(ReachedHeaders(src, entry.path()));
      EXPECT_TRUE(drawing.empty()) << fs::relative(entry.path(), src).string() << " reaches " << drawing.front();
    }
  }
}

}  // namespace
