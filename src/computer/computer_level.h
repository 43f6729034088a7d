// The computer player's levels and what sets them apart: how late it reacts, how well it aims and
// whether it minds its own goal.
#pragma once

#include <cstdint>
#include <string_view>

namespace computer {

enum class Level : std::uint8_t { Easy, Normal, Hard };

// Every level sees the same match and drives with the same five commands; only these differ.
struct Skill {
  int reactionTicks = 0;     // the whole match, its own robot too, is seen as it was this long ago
  float aimSpread = 0.0f;    // the point aimed at in the goal lies up to this far either side of its middle
  float headingError = 0.0f; // a shot is driven up to this many radians off the line it was lined up on
  bool guardsGoal = false;   // gets between the ball and its goal when the ball heads there
  int plans = 0;             // near the ball, how many other ways of driving it weighs against its usual one...
  int planTicks = 0;         // ...and how far ahead it follows each
};

// No level reacts later than this, nor sooner than a quick player does (150 ms).
constexpr int kSlowestReactionTicks = 48;
constexpr int kQuickestReactionTicks = 6;

Skill SkillOf(Level level);
// "easy", "normal" or "hard"; false for anything else.
bool ParseLevel(std::string_view name, Level& out);
std::string_view LevelName(Level level);

}  // namespace computer
