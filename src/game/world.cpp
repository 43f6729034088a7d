// The World's construction, its drawing order and the kick-off and score resets.
#include "game/world.h"

#include "objects/texture_numbers.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr Vec3 kBallSpot{0.0f, -7.5f, 0.0f};
constexpr Vec3 kRobot1Spot{-11.3f, -11.5f, 0.0f};
constexpr Vec3 kRobot2Spot{6.5f, -11.5f, 0.0f};
// The kick-off angles are written as the robots were first built to face: the same headings as
// -pi/2 and pi/2, the second one wrapped by the angle correction to one step above pi/2.
constexpr float kRobot1KickOffAngle = 4.712389f;
constexpr float kRobot2KickOffAngle = 7.853982f;

void PlaceRobot(Robot& robot, float angle, const Vec3& spot, const Vec3& velocity) {
  robot.body.SetAngle(angle);
  robot.SetVelocity(velocity);
  robot.body.SetPosition(spot.x, spot.y, spot.z);
}

}  // namespace

World::World(audio::SamplePlayer* samplePlayer_) : samplePlayer(samplePlayer_) {
  BuildBall(ball);
  BuildFlash(flash);
  PlaceRobotsForConstruction();
  BuildField(field);
  PlaceGoalPosts(goalPosts, field);
}

void World::PlaceRobotsForConstruction() {
  PlaceRobot(robot1, -kHalfPi, kRobot1Spot, robot1.velocity);
  robot1.kicking = false;
  PlaceRobot(robot2, kHalfPi, kRobot2Spot, robot2.velocity);
  robot2.kicking = false;
}

void World::Draw() {
  field.Draw();
  for (PointNode& post : goalPosts) post.Draw();
  splats.Draw();
  ball.Draw();
  robot1.Draw();
  robot2.Draw();
  flash.SetTextureIndex(bomber.dropBomb ? kTextureFlash : kTextureTransparent);
  flash.Draw();
  if (bomber.active) bomber.Draw();
  if (banner.image != 0) banner.Draw();
}

void World::ResetPositions() {
  SetSound(soundSetting);
  const Vec3 still{0.0f, 0.0f, 0.0f};
  PlaceRobot(robot1, kRobot1KickOffAngle, kRobot1Spot, still);
  robot1.SetTrashed(false);
  PlaceRobot(robot2, kRobot2KickOffAngle, kRobot2Spot, still);
  robot2.SetTrashed(false);
  ball.MoveTo(kBallSpot);
  ball.SetVelocity(still);
}

void World::ResetScores() {
  score[0] = 0;
  score[1] = 0;
  splats.DeleteNodes();
  newSplat = nullptr;  // it went with the splats
}
