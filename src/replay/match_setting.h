// One NAME=VALUE setting: a named piece of match state overridden before the first tick (the
// simulator's --set, kept in replays so that they start where the recorded run started).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class MatchCameras;
class World;

namespace replay {

enum class SettingTarget {
  BallX, BallY, BallVx, BallVy,
  Robot1X, Robot1Y, Robot1Angle, Robot1Vx, Robot1Vy,
  Robot2X, Robot2Y, Robot2Angle, Robot2Vx, Robot2Vy,
  Score1, Score2, BomberCooldown, Zoom,
};

struct MatchSetting {
  SettingTarget target = SettingTarget::BallX;
  float value = 0.0f;     // for the float targets
  int intValue = 0;       // for scores and the cooldown
};

// Reads "NAME=VALUE"; on failure error names the problem.
bool ParseSetting(std::string_view text, MatchSetting& out, std::string& error);
// The names --set accepts, for the help text.
std::string SettingNames();
// Each of texts, in order; on failure error names the first that is wrong and nothing is kept.
bool ParseSettings(const std::vector<std::string>& texts, std::vector<MatchSetting>& out, std::string& error);
// Writes the value into the world; the ball moves through its circle, as the game moves it.
void ApplySetting(const MatchSetting& setting, World& world);
// All of them in order; a chosen zoom starts the field view where that zoom would have put it.
void ApplySettings(const std::vector<MatchSetting>& settings, World& world, MatchCameras& cameras);

}  // namespace replay
