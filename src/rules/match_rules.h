// The match's numbers, each once: change a rule here and the game, the simulator, the tests and the
// About box all follow. Counts are ticks of 25 ms, lengths field units, speeds field units a tick and
// factors apply once a tick. (Below the objects, since the robot and the field read them too.)
#pragma once

#include "base/vec3.h"

namespace rules {

// Winning and the bombers.
constexpr int kWinningScore = 10;  // goals that win the match
constexpr int kBomberScore = 3;    // goals one player needs before bombers come

// The celebrations on the banner, goal and win alike.
constexpr int kPictureSteps = 60;          // the picture shows for steps 1 ... 59
constexpr int kCelebrationSteps = 80;      // the sequence ends, and play resumes, on this step
constexpr int kBannerRestartPeriod = 80;   // the banner hides its picture once on count 1 mod this

// A trashed robot, and the pause.
constexpr int kRespawnPictureTicks = 80;  // the other player's picture shows this long
constexpr int kRespawnTicks = 120;        // then the match restarts
constexpr int kPauseCountdownStart = 120; // paused ticks before a pause wakes trashed robots

// The field view's opening zoom: it starts this far out and closes in by a step a tick to 1.
constexpr float kOpeningZoom = 10.0f;
constexpr float kZoomStep = 0.1f;
constexpr float kFieldHalfWidth = 43.0f;   // the field view's half extents at zoom 1
constexpr float kFieldHalfHeight = 30.0f;
// A player view centres this far from its robot's reference point (half a unit below the point
// (2.5, 4) it turns about).
constexpr float kViewOffsetX = 2.5f;
constexpr float kViewOffsetY = 3.5f;

// The kick-off: where the ball and the robots start, and the robots' headings. The headings are
// written as the robots were first built to face: the same as -pi/2 and pi/2, the second one wrapped
// by the angle correction to one step above pi/2.
constexpr Vec3 kBallSpot{0.0f, -7.5f, 0.0f};
constexpr Vec3 kRobot1Spot{-11.3f, -11.5f, 0.0f};
constexpr Vec3 kRobot2Spot{6.5f, -11.5f, 0.0f};
constexpr float kRobot1KickOffAngle = 4.712389f;
constexpr float kRobot2KickOffAngle = 7.853982f;

// The field: half its length and half its depth about its middle, which lies on the centre line.
constexpr float kFieldHalfLength = 44.0f;
constexpr float kFieldHalfDepth = 22.0f;
constexpr float kFieldCentreY = -8.2f;

// The ball and the goals.
constexpr float kBallRadius = 1.0f;
constexpr float kBallFriction = 0.99f;
constexpr float kGoalLineInset = 4.5f;    // each goal line lies this far inside the field's end
constexpr float kGoalLineDepth = 1.4f;    // a ball this far past a goal line outside the mouth turns back
constexpr float kMouthHalfWidth = 4.5f;   // a ball reaching into this band about the middle enters a goal
// The posts stand this far inside each end of the field and either side of its middle; behind the
// goal line, the goal's side nets run along the lines through them.
constexpr float kGoalPostInset = 5.0f;

// Contacts.
constexpr float kContactShare = 0.5f;     // each side leaves a contact with half the other's speed
constexpr float kMinimumHitSpeed = 0.05f; // the slowest a robot sends the ball
constexpr float kKickBoost = 1.4f;        // a kick's extra speed on the ball

// The walls that hold each robot's reference point, and what a wall leaves of its velocity.
constexpr float kWallLeft = -43.0f;
constexpr float kWallRight = 37.0f;
constexpr float kWallBottom = -33.0f;
constexpr float kWallTop = 8.0f;
constexpr float kWallDamping = -0.3f;

// The robots.
constexpr float kThrustStep = 0.02f;          // speed a thrust adds or takes away
constexpr float kRestSpeed = 0.001f;          // at or below this a robot cannot turn
constexpr float kTurnDegreesPerSpeed = 20.0f; // a turn's angle grows with the speed
constexpr float kRobotFriction = 0.98f;
constexpr float kRecoil = 0.3f;               // how far a kicking robot is pushed back by a collision
constexpr int kKickTicks = 20;                // a kick's length
constexpr int kKickOutUntil = 16;             // the kicker shoots out, boosts and recoils above this
constexpr int kKickBackBelow = 9;             // and withdraws below this

// The bombers.
constexpr int kFirstBomberCooldown = 200;     // steps before the first roll can start a flight
constexpr int kBomberRetryCooldown = 50;      // steps after a roll that started one
constexpr float kBomberChancePerStep = 0.0025f;
constexpr float kBomberSpeed = 0.5f;
constexpr float kBomberCourseOffset = 0.62831855f;  // 36 degrees between the plane's picture and its course
constexpr int kBombInterval = 60;             // steps between two bombs of one flight
constexpr float kBomberLeavesAbove = 15.0f;   // a flight ends past any of these three
constexpr float kBomberLeavesBelow = -48.0f;
constexpr float kBomberLeavesLeft = -52.0f;

}  // namespace rules
