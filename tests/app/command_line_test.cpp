// The game's command line: the computer opponent's level, given or not, and what it cannot go with.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// Checks which command lines the game accepts and how it words its refusals. Parse runs the parser
// on a list of arguments and returns verdict, options and error together, so each test can loop
// over a table of cases. Accepted lines are compared by the options they set; refused ones by a
// fragment that the error must contain.
struct Parsed {
  bool ok = false;
  GameOptions options;
  std::string error;
};

Parsed Parse(std::vector<const char*> args) {
  // The first argument is by convention the program's name, so the cases list only what follows
  // it. args is a copy, which leaves the tables unchanged.
  args.insert(args.begin(), "gridbrawl");
  Parsed parsed;
  parsed.ok = ParseGameCommandLine(static_cast<int>(args.size()), args.data(), parsed.options, parsed.error);
  return parsed;
}

TEST(GameCommandLineTest, TheComputerPlaysAtTheLevelGivenOrAtNormal) {
  struct Case {
    std::vector<const char*> args;
    std::optional<computer::Level> level;
    std::string recordPath;
  };
  // No option leaves the level unset, which is distinct from the bare option's Normal: the first
  // means no computer opponent at all.
  const Case cases[] = {
      {{}, std::nullopt, ""},
      {{"--computer"}, computer::Level::Normal, ""},
      {{"--computer", "easy"}, computer::Level::Easy, ""},
      {{"--computer=hard"}, computer::Level::Hard, ""},
      // A word that names no level is the next option, not the level.
      {{"--computer", "--record", "m.gbr"}, computer::Level::Normal, "m.gbr"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.args);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // The first case has no arguments, and calling back() on an empty vector is undefined, hence
    // the fallback name.
    EXPECT_EQ(parsed.options.computer, c.level) << (c.args.empty() ? "none" : c.args.back());
    EXPECT_EQ(parsed.options.recordPath, c.recordPath);
  }
}

TEST(GameCommandLineTest, ABadLevelOrAReplayWithTheComputerIsRefusedByName) {
  struct Case {
    std::vector<const char*> args;
    std::string mentions;
  };
  // A separate word after --computer is refused as a level when it is neither a level nor an
  // option: 'insane' fails here, whereas --record in the test above is read as the next option.
  const Case cases[] = {
      {{"--computer=expert"}, "wants easy, normal or hard, not 'expert'"},
      {{"--computer", "insane"}, "wants easy, normal or hard, not 'insane'"},
      {{"--computer", "--replay", "m.gbr"}, "--computer and --replay"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.args);
    EXPECT_FALSE(parsed.ok) << c.args.back();
    // Searching for a fragment pins the words that name the culprit and leaves the rest of the
    // message free to change.
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
  }
  EXPECT_NE(GameUsage().find("--computer"), std::string::npos);
}

TEST(GameCommandLineTest, AProgramDrivesPlayer2AloneInAMatchPlayedHere) {
  // Both spellings must give the same kind of result, with the program: prefix removed and the
  // path kept whole.
  EXPECT_EQ(Parse({"--p2", "program:tools/bots/striker.py"}).options.player2Program, "tools/bots/striker.py");
  EXPECT_EQ(Parse({"--p2=program:/usr/bin/bot"}).options.player2Program, "/usr/bin/bot");
  struct Case {
    std::vector<const char*> args;
    std::string mentions;
  };
  // The first three have a malformed value: no prefix, a prefix without a path, and nothing at
  // all, which has its own wording. The last three are well formed but clash with another option,
  // so the value alone cannot decide acceptance.
  const Case cases[] = {
      {{"--p2", "striker.py"}, "--p2 wants program:PATH, not 'striker.py'"},
      {{"--p2", "program:"}, "--p2 wants program:PATH"},
      {{"--p2"}, "--p2 needs"},
      {{"--p2", "program:bot", "--computer"}, "--p2 and --computer"},
      {{"--p2", "program:bot", "--replay", "m.gbr"}, "--p2 and --replay"},
      {{"--p2", "program:bot", "--host"}, "--p2 is for a match on this machine"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.args);
    EXPECT_FALSE(parsed.ok) << c.args.back();
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
  }
  EXPECT_NE(GameUsage().find("--p2 program:PATH"), std::string::npos);
}

}  // namespace
