// The folders of src/ include each other in one direction only: no folder reaches one that reaches it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// "platform/sdl/sdl_device.h" -> "platform/sdl"; "game/world.h" -> "game".
std::string FolderOf(const std::string& path) {
  // A file directly in src/ has no folder and gives "". Under platform the next level counts too,
  // so the folders inside it are kept apart, and a file directly in platform/ gives "" as well.
  const std::size_t first = path.find('/');
  if (first == std::string::npos) return "";
  if (path.compare(0, first, "platform") != 0) return path.substr(0, first);
  const std::size_t second = path.find('/', first + 1);
  return second == std::string::npos ? "" : path.substr(0, second);
}

Graph IncludeGraph(const fs::path& src) {
  // Only quoted includes match. The backslash before the last quote is needed: without it the
  // bracket and quote together would end the raw string there.
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  Graph graph;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    // The generic form has forward slashes on every system, which FolderOf relies on.
    const std::string from = FolderOf(fs::relative(entry.path(), src).generic_string());
    std::ifstream file(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(file, line)) {
      if (!std::regex_search(line, match, include)) continue;
      const std::string to = FolderOf(match[1].str());
      // Includes within a folder are no edge. A file directly in src/ may lead to folders, but
      // nothing leads to it, so it can never be part of a loop.
      if (!to.empty() && to != from) graph[from].insert(to);
    }
  }
  return graph;
}

// The first loop found, as the folders along it ("a -> b -> a"), or "" when there is none.
std::string FindLoop(const Graph& graph) {
  // A folder not seen yet reads as 0, the value a map gives a new entry.
  std::map<std::string, int> state;  // 1: on the current path, 2: done
  std::vector<std::string> path;
  std::string loop;
  // Kept in a std::function so that the lambda can call itself by name.
  std::function<bool(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    // A folder that is included but includes nothing has no entry of its own.
    const auto edges = graph.find(node);
    if (edges != graph.end()) {
      for (const std::string& next : edges->second) {
        // A folder still on the path closes a loop. With the path a, b, c and c leading to a, the
        // text is "a -> b -> c -> a". Writing starts at the repeated folder, so folders that
        // merely led into the loop are left out.
        if (state[next] == 1) {
          for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) loop += *it + " -> ";
          loop += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    // A finished folder is not visited again. It may be reached a second time by another way
    // without that being a loop.
    state[node] = 2;
    return false;
  };
  // Each unvisited folder is tried as a start, since one start need not reach them all.
  for (const auto& [node, edges] : graph) {
    if (state[node] == 0 && visit(node)) break;
  }
  return loop;
}

TEST(IncludeGraphTest, FindsALoopWhenThereIsOne) {
  EXPECT_EQ(FindLoop({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
  // c is reached from both a and b but leads nowhere back.
  EXPECT_EQ(FindLoop({{"a", {"b", "c"}}, {"b", {"c"}}}), "");
  EXPECT_EQ(FolderOf("platform/sdl/sdl_device.h"), "platform/sdl");
  EXPECT_EQ(FolderOf("game/world.h"), "game");
}

TEST(IncludeGraphTest, NoFolderOfTheSourcesIncludesOneThatIncludesItBack) {
  const Graph graph = IncludeGraph(fs::path(GB_SOURCE_DIR) / "src");
  // An empty graph has no loop either, so without this the test would pass having checked nothing.
  ASSERT_FALSE(graph.empty());
  EXPECT_EQ(FindLoop(graph), "") << "folders that include each other in a loop";
}

}  // namespace
