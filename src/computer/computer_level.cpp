// The levels' names and skills.
#include "computer/computer_level.h"

namespace computer {
namespace {

struct LevelEntry {
  Level level;
  std::string_view name;
  Skill skill;
};

// Reaction times of 1.2 s, 0.5 s and 25 ms. The ball enters the goal with its centre less than 5.5
// units from the goal's middle: an easy aim misses most of its shots, a normal one few.
constexpr LevelEntry kLevels[] = {
    {Level::Easy, "easy", {kSlowestReactionTicks, 14.0f}},
    {Level::Normal, "normal", {20, 6.0f}},
    {Level::Hard, "hard", {1, 0.5f}},
};

constexpr bool ReactionsFitMemory() {
  for (const LevelEntry& entry : kLevels) {
    if (entry.skill.reactionTicks > kSlowestReactionTicks || entry.skill.reactionTicks < 0) return false;
  }
  return true;
}
static_assert(ReactionsFitMemory(), "a level reacts later than the computer remembers");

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
