// The World's construction, its drawing order and the kick-off and score resets.
#include "game/world.h"

#include "base/angles.h"
#include "objects/texture_numbers.h"
#include "rules/match_rules.h"

namespace {

void PlaceRobot(Robot& robot, float angle, const Vec3& spot, const Vec3& velocity) {
  robot.body.SetAngle(angle);
  robot.SetVelocity(velocity);
  robot.body.SetPosition(spot.x, spot.y, spot.z);
}

}  // namespace

World::World() {
  events.reserve(16);
  BuildBall(ball);
  BuildFlash(flash);
  PlaceRobotsForConstruction();
  robot2.SetPaint(Robot::Paint::Player2);
  BuildField(field);
  PlaceGoalPosts(goalPosts, field);
}

void World::PlaceRobotsForConstruction() {
  PlaceRobot(robot1, -kHalfPi, rules::kRobot1Spot, robot1.velocity);
  robot1.kicking = false;
  PlaceRobot(robot2, kHalfPi, rules::kRobot2Spot, robot2.velocity);
  robot2.kicking = false;
}

void World::Draw(gfx::DrawContext& context) {
  field.Draw(context);
  for (PointNode& post : goalPosts) post.Draw(context);
  splats.Draw(context);
  ball.Draw(context);
  robot1.Draw(context);
  robot2.Draw(context);
  flash.SetTextureIndex(bomber.dropBomb ? kTextureFlash : kTextureTransparent);
  flash.Draw(context);
  if (bomber.active) bomber.Draw(context);
  if (banner.image != Banner::kNoImage) banner.Draw(context);
}

void World::ResetPositions() {
  Emit(MatchEventKind::KickOff);
  const Vec3 still{0.0f, 0.0f, 0.0f};
  // A trashed robot stays trashed through a kick-off: its player has lost the match all the same.
  PlaceRobot(robot1, rules::kRobot1KickOffAngle, rules::kRobot1Spot, still);
  PlaceRobot(robot2, rules::kRobot2KickOffAngle, rules::kRobot2Spot, still);
  ball.MoveTo(rules::kBallSpot);
  ball.SetVelocity(still);
}

void World::ResetScores() {
  score[0] = 0;
  score[1] = 0;
  splats.DeleteNodes();
  newSplat = nullptr;  // it went with the splats
}
