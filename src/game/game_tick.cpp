// The tick's eight steps, in their fixed order, behind a guard that drops a tick started inside another.
#include "game/game_tick.h"

#include "game/world.h"
#include "objects/texture_numbers.h"
#include "rules/match_rules.h"

namespace {

// A view centres half a unit below the point (2.5, 4) its robot turns about.

// Forward, backward, left, right, kick.
constexpr int kPlayer1Keys[5] = {kKeyW, kKeyS, kKeyA, kKeyD, kKeyLeftControl};
constexpr int kPlayer2Keys[5] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyRightControl};

class RunningFlag {
 public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

GameTick::GameTick(TickLinks links) : links_(std::move(links)) {}

GameTick::Outcome GameTick::Run() {
  if (running_) return Outcome::Dropped;
  RunningFlag guard(running_);
  World& world = *links_.world;

  world.banner.counter = world.counters.respawnCounter;
  ZoomStep();
  if (PauseStep()) return Outcome::Paused;

  KeyState keys{};
  if (links_.keyboard == nullptr || !links_.keyboard->GetDeviceState(keys)) {
    if (links_.keyboard != nullptr) links_.keyboard->Acquire();
    return Outcome::NoKeys;
  }
  // robot2 is looked at only after robot1's step: a restart there already counts for robot2.
  CommandRobot(world.robot1, keys, kPlayer1Keys);
  CommandRobot(world.robot2, keys, kPlayer2Keys);
  CentrePlayerViews();
  world.Update();
  if (links_.refresh) links_.refresh();
  return Outcome::Stepped;
}

void GameTick::ZoomStep() {
  World& world = *links_.world;
  if (!(world.zoom > 1.0f)) return;
  world.zoom = world.zoom - rules::kZoomStep;
  if (links_.cameras != nullptr) {
    links_.cameras->SetFieldExtents(-rules::kFieldHalfWidth * world.zoom, -rules::kFieldHalfHeight * world.zoom,
                                    rules::kFieldHalfWidth * world.zoom, rules::kFieldHalfHeight * world.zoom);
  }
}

// True when the game is paused and the tick ends here. Every 121st paused tick wakes trashed robots.
bool GameTick::PauseStep() {
  if (links_.paused == nullptr || !*links_.paused) return false;
  World& world = *links_.world;
  world.counters.pauseCountdown -= 1;
  if (world.counters.pauseCountdown < 0) {
    world.counters.pauseCountdown = rules::kPauseCountdownStart;
    world.robot1.SetTrashed(false);
    world.robot2.SetTrashed(false);
    world.EndRespawnCountdown();
  }
  return true;
}

// Forward wins over backward and left over right when both are held.
void GameTick::CommandRobot(Robot& robot, const KeyState& keys, const int bindings[5]) {
  if (!robot.alive) {
    RespawnStep(robot);
    return;
  }
  if (IsKeyDown(keys, bindings[0])) {
    robot.ThrustForward();
  } else if (IsKeyDown(keys, bindings[1])) {
    robot.ThrustBackward();
  }
  robot.turningLeft = false;
  robot.turningRight = false;
  if (IsKeyDown(keys, bindings[2])) {
    robot.TurnLeft();
  } else if (IsKeyDown(keys, bindings[3])) {
    robot.TurnRight();
  }
  if (IsKeyDown(keys, bindings[4])) robot.Kick();
}

// The banner names the other player; the shared counter runs twice as fast when both are trashed.
void GameTick::RespawnStep(const Robot& trashed) {
  World& world = *links_.world;
  const int c = ++world.counters.respawnCounter;
  if (c < rules::kRespawnPictureTicks) {
    world.banner.SetImage(&trashed == &world.robot1 ? kTexturePlayer2 : kTexturePlayer1);
  } else if (c < rules::kRespawnTicks) {
    world.banner.SetImage(0);
  } else {
    world.counters.respawnCounter = 0;
    world.banner.ResetGrowth();
    world.RestartMatch();
  }
}

void GameTick::CentrePlayerViews() {
  if (links_.cameras == nullptr) return;
  const World& world = *links_.world;
  links_.cameras->CentreLeftView(world.robot1.body.GetX() + rules::kViewOffsetX, world.robot1.body.GetY() + rules::kViewOffsetY);
  links_.cameras->CentreRightView(world.robot2.body.GetX() + rules::kViewOffsetX, world.robot2.body.GetY() + rules::kViewOffsetY);
}
