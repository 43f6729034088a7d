// One --set NAME=VALUE: a named piece of match state the simulator overrides before the first tick.
#pragma once

#include <string>
#include <string_view>

namespace sim {

enum class SettingTarget {
  BallX, BallY, BallVx, BallVy,
  Robot1X, Robot1Y, Robot1Angle, Robot1Vx, Robot1Vy,
  Robot2X, Robot2Y, Robot2Angle, Robot2Vx, Robot2Vy,
  Score1, Score2, BomberCooldown, Zoom,
};

struct SimSetting {
  SettingTarget target = SettingTarget::BallX;
  float value = 0.0f;     // for the float targets
  int intValue = 0;       // for scores and the cooldown
};

// Reads "NAME=VALUE"; on failure error names the problem.
bool ParseSetting(std::string_view text, SimSetting& out, std::string& error);
// The names --set accepts, for the help text.
std::string SettingNames();

}  // namespace sim
