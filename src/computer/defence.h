// Minding its own goal: when the ball is on its way there, or the other robot is running at it to
// send it there, the robot gets between the ball and its goal before anything else.
#pragma once

#include "computer/sighting.h"
#include "computer/vec2.h"

namespace computer {

// attack: +1 when the goal to score in lies at +x, so its own goal lies at -x.
bool GoalThreatened(const Sighting& seen, float attack);
// Whether the ball rolls into (or just beside) its own goal, a miss's rebound included.
bool BallHeadsForGoal(const Sighting& seen, float attack);
// Whether the ball lies close enough to its own goal that any touch from the wrong side may put it in.
bool NearOwnGoal(Vec2 ball, float attack);
// Whether the robot stands between the ball and its own goal, where a shot at the goal meets it.
bool GoalSide(const RobotSighting& own, Vec2 ball, float attack);
// A point between the ball and the middle of its own goal, reached without running through the ball.
Vec2 GuardPoint(const RobotSighting& own, Vec2 ball, float attack);

// Whether the ball lies so near its own end that the robot cannot get between it and the goal.
bool NoRoomBehind(const RobotSighting& own, Vec2 ball, float attack);
// Where to send a ball the robot cannot get behind: out of the mouth, towards the nearer long edge.
Vec2 ClearingAim(Vec2 ball, float attack);

}  // namespace computer
