// The match state as a player sees it: centres and headings rather than bodies and pivots.
#include "computer/sighting.h"

#include "base/angles.h"
#include "game/match_state.h"

namespace computer {
namespace {

Vec2 Flat(const Vec3& v) { return {v.x, v.y}; }

// A robot turns about its pivot, which its position carries along; +y of its own frame is its front.
RobotSighting SeeRobot(const RobotState& robot) {
  const float a = robot.body.angle + kHalfPi;
  return RobotSighting{Flat(robot.body.position + robot.body.pivot), Flat(robot.body.position),
                       {std::cos(a), std::sin(a)}, Flat(robot.velocity), robot.alive};
}

}  // namespace

Sighting See(const MatchState& state, int player) {
  Sighting seen;
  seen.own = SeeRobot(state.robots[player]);
  seen.other = SeeRobot(state.robots[1 - player]);
  seen.ball = Flat(state.ball.centre);
  seen.ballVelocity = Flat(state.ball.velocity);
  seen.ballInPlay = state.ball.visible;
  seen.bomberFlying = state.bomber.active;
  // A bomb lands under the plane's picture, which is centred on the plane's pivot.
  seen.bombSpot = Flat(state.bomber.body.position + state.bomber.plane.pivot);
  seen.bomberVelocity = Flat(state.bomber.velocity);
  return seen;
}

}  // namespace computer
