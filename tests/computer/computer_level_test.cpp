// The levels by name, both ways, and names that are none.
#include <gtest/gtest.h>

#include "computer/computer_level.h"

namespace {

// Checks that each level's name parses back to that level, that refused names change nothing, and
// that skill gets strictly sharper from Easy to Hard.
TEST(ComputerLevelTest, NamesAndLevelsGoBothWaysAndOtherNamesAreRefused) {
  for (computer::Level level : {computer::Level::Easy, computer::Level::Normal, computer::Level::Hard}) {
    computer::Level parsed{};
    ASSERT_TRUE(computer::ParseLevel(computer::LevelName(level), parsed)) << computer::LevelName(level);
    EXPECT_EQ(parsed, level);
  }
  for (const char* name : {"", "Hard", "expert", "normal ", "computer:easy"}) {
    // Set to Hard beforehand so that the last check shows a refused name leaving the caller's
    // level as it was.
    computer::Level parsed = computer::Level::Hard;
    EXPECT_FALSE(computer::ParseLevel(name, parsed)) << name;
    EXPECT_EQ(parsed, computer::Level::Hard) << name;
  }
}

TEST(ComputerLevelTest, HarderLevelsReactSoonerAndAimCloser) {
  const computer::Skill easy = computer::SkillOf(computer::Level::Easy);
  const computer::Skill normal = computer::SkillOf(computer::Level::Normal);
  const computer::Skill hard = computer::SkillOf(computer::Level::Hard);
  EXPECT_GT(easy.reactionTicks, normal.reactionTicks);
  EXPECT_GT(normal.reactionTicks, hard.reactionTicks);
  EXPECT_GT(easy.aimSpread, normal.aimSpread);
  EXPECT_GT(normal.aimSpread, hard.aimSpread);
  // Easy is the slowest by the checks above, so this one bound holds for all three levels.
  EXPECT_LE(easy.reactionTicks, computer::kSlowestReactionTicks);
}

}  // namespace
