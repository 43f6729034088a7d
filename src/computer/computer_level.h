// The computer player's levels and what sets them apart: how late it reacts and how well it aims.
#pragma once

#include <cstdint>
#include <string_view>

namespace computer {

enum class Level : std::uint8_t { Easy, Normal, Hard };

// Every level sees the same match and drives with the same five commands; only these differ.
struct Skill {
  int reactionTicks = 0;   // the ball, the other robot and the bomber are seen as they were this long ago
  float aimSpread = 0.0f;  // the point aimed at in the goal lies up to this far either side of its middle
};

// No level reacts later than this.
constexpr int kSlowestReactionTicks = 48;

Skill SkillOf(Level level);
// "easy", "normal" or "hard"; false for anything else.
bool ParseLevel(std::string_view name, Level& out);
std::string_view LevelName(Level level);

}  // namespace computer
