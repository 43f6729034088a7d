// The tick's invariants: a NaN or a runaway score would otherwise show up only ticks later, as a
// desync or a picture gone wrong, far from the step that made it.
#include "game/tick_checks.h"

#include <cmath>

#include "base/check.h"
#include "game/commands.h"
#include "game/world.h"
#include "rules/match_rules.h"

namespace {

// Used only inside checks, so release builds may not need it.
[[maybe_unused]] bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckRobot(const Robot& robot) {
  GB_CHECK(Finite(robot.body.position), "a robot's position is no longer a finite number");
  GB_CHECK(Finite(robot.velocity), "a robot's speed is no longer a finite number");
}

}  // namespace

void CheckTickRecord(const TickCommands& commands) {
  GB_CHECK(commands.panel.count <= PanelActions::kMax, "a tick's record holds more panel presses than it has room for");
}

void CheckSteppedWorld(const World& world) {
  for (int score : world.score) {
    GB_CHECK(score >= 0 && score <= rules::kWinningScore, "a score left 0 to the winning score: the win went unseen");
  }
  CheckRobot(world.robot1);
  CheckRobot(world.robot2);
  GB_CHECK(Finite(world.ball.points[0]), "the ball's position is no longer a finite number");
  GB_CHECK(Finite(world.ball.velocity), "the ball's speed is no longer a finite number");
  GB_CHECK(!world.bomber.active || Finite(world.bomber.body.position), "the bomber's position is no longer finite");
}
