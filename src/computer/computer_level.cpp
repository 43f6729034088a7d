// The levels' names and skills.
#include "computer/computer_level.h"

namespace computer {
namespace {

struct LevelEntry {
  Level level;
  std::string_view name;
  Skill skill;
};

// Reaction times of 1 s, 0.4 s and 150 ms, a quick player's. The ball enters the goal with its
// centre less than 5.5 units from the goal's middle: an easy aim misses most of its shots, a normal
// one some, a hard one few. The better levels also think of more ways to play the ball, and further.
constexpr LevelEntry kLevels[] = {
    {Level::Easy, "easy", {40, 14.0f, 0.12f, false, 1, 24}},
    {Level::Normal, "normal", {16, 6.0f, 0.07f, true, 6, 32}},
    {Level::Hard, "hard", {6, 3.0f, 0.04f, true, 9, 40}},
};

constexpr bool ReactionsFitMemory() {
  for (const LevelEntry& entry : kLevels) {
    if (entry.skill.reactionTicks > kSlowestReactionTicks || entry.skill.reactionTicks < kQuickestReactionTicks) {
      return false;
    }
  }
  return true;
}
static_assert(ReactionsFitMemory(), "a level reacts later than the computer remembers, or sooner than a player");

const LevelEntry& EntryOf(Level level) {
  for (const LevelEntry& entry : kLevels) {
    if (entry.level == level) return entry;
  }
  return kLevels[1];
}

}  // namespace

Skill SkillOf(Level level) { return EntryOf(level).skill; }

bool ParseLevel(std::string_view name, Level& out) {
  for (const LevelEntry& entry : kLevels) {
    if (entry.name == name) {
      out = entry.level;
      return true;
    }
  }
  return false;
}

std::string_view LevelName(Level level) { return EntryOf(level).name; }

}  // namespace computer
