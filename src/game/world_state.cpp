// The World to and from its state value: every part that moves or changes while a match runs.
#include <algorithm>

#include "game/world.h"
#include "objects/furniture.h"

namespace {

void SaveRobot(const Robot& robot, RobotState& out) {
  out.body = robot.body;
  out.kicker = robot.kicker->body;
  out.redLight = robot.redLight->body;
  out.blueLight = robot.blueLight->body;
  out.radar = robot.radar->body;
  out.velocity = robot.velocity;
  out.kickTimer = robot.kickTimer;
  out.bodyTexture = robot.bodyQuad->textureIndex;
  out.alive = robot.alive;
  out.kicking = robot.kicking;
  out.turningLeft = robot.turningLeft;
  out.turningRight = robot.turningRight;
}

void RestoreRobot(const RobotState& state, Robot& robot) {
  robot.body = state.body;
  robot.kicker->body = state.kicker;
  robot.redLight->body = state.redLight;
  robot.blueLight->body = state.blueLight;
  robot.radar->body = state.radar;
  robot.velocity = state.velocity;
  robot.kickTimer = state.kickTimer;
  robot.bodyQuad->textureIndex = state.bodyTexture;
  robot.alive = state.alive;
  robot.kicking = state.kicking;
  robot.turningLeft = state.turningLeft;
  robot.turningRight = state.turningRight;
}

RectangleNode& Splat(GroupNode& splats, std::size_t i) { return *static_cast<RectangleNode*>(splats.nodes[i]); }

}  // namespace

void World::SaveState(MatchState& out) const {
  SaveRobot(robot1, out.robots[0]);
  SaveRobot(robot2, out.robots[1]);
  out.ball = BallState{ball.points[0], ball.points[1], ball.velocity, ball.visible};
  out.bomber = BomberState{bomber.body,     bomber.shadow->body, bomber.plane->body, bomber.velocity,
                           bomber.dropTimer, bomber.active,       bomber.dropBomb};
  out.banner = BannerState{banner.body, banner.counter, banner.image, banner.picture->textureIndex, banner.growth};
  out.splats.resize(splats.nodes.size());
  for (std::size_t i = 0; i < splats.nodes.size(); ++i) {
    const auto& points = static_cast<const RectangleNode*>(splats.nodes[i])->points;
    out.splats[i] = SplatState{points[0], points[1]};
  }
  out.lastSplatIsNew = newSplat != nullptr;
  out.score[0] = score[0];
  out.score[1] = score[1];
  out.bomberCooldown = bomberCooldown;
  out.bomberChance = bomberChance;
  out.zoom = zoom;
  out.goalScorer = goalScorer;
  out.counters = counters;
  out.paused = paused;
  out.random = random.Save();
}

void World::RestoreState(const MatchState& state) {
  RestoreRobot(state.robots[0], robot1);
  RestoreRobot(state.robots[1], robot2);
  ball.points = {state.ball.centre, state.ball.rim};
  ball.velocity = state.ball.velocity;
  ball.visible = state.ball.visible;
  bomber.body = state.bomber.body;
  bomber.shadow->body = state.bomber.shadow;
  bomber.plane->body = state.bomber.plane;
  bomber.velocity = state.bomber.velocity;
  bomber.dropTimer = state.bomber.dropTimer;
  bomber.active = state.bomber.active;
  bomber.dropBomb = state.bomber.dropBomb;
  banner.body = state.banner.body;
  banner.counter = state.banner.counter;
  banner.image = state.banner.image;
  banner.picture->textureIndex = state.banner.pictureTexture;
  banner.growth = state.banner.growth;
  RestoreSplats(state);
  score[0] = state.score[0];
  score[1] = state.score[1];
  bomberCooldown = state.bomberCooldown;
  bomberChance = state.bomberChance;
  zoom = state.zoom;
  goalScorer = state.goalScorer;
  counters = state.counters;
  paused = state.paused;
  random.Restore(state.random);
}

// Splats only come and go as a whole list, so the nodes already there are kept and moved.
void World::RestoreSplats(const MatchState& state) {
  const std::size_t wanted = state.splats.size();
  while (splats.nodes.size() > wanted) {
    delete splats.nodes.back();
    splats.nodes.pop_back();
  }
  while (splats.nodes.size() < wanted) splats.AddNode(MakeSplat(Vec3{}).release());
  for (std::size_t i = 0; i < wanted; ++i) {
    Splat(splats, i).points = {state.splats[i].start, state.splats[i].corner};
  }
  newSplat = state.lastSplatIsNew && wanted > 0 ? &Splat(splats, wanted - 1) : nullptr;
}
