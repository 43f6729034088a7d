// The tick's steps, in their fixed order, behind a guard that drops a tick started inside another.
#include "game/game_tick.h"

#include "game/panel_commands.h"
#include "game/sound_board.h"
#include "game/tick_checks.h"
#include "game/world.h"
#include "objects/texture_numbers.h"
#include "rules/match_rules.h"

namespace {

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

void FrameFieldAtZoom(MatchCameras& cameras, float zoom) {
  cameras.SetFieldExtents(-rules::kFieldHalfWidth * zoom, -rules::kFieldHalfHeight * zoom, rules::kFieldHalfWidth * zoom,
                          rules::kFieldHalfHeight * zoom);
}

GameTick::GameTick(TickLinks links) : links_(std::move(links)) {}

GameTick::Outcome GameTick::Run(const TickCommands& commands, Presentation presentation) {
  if (running_) return Outcome::Dropped;
  RunningFlag guard(running_);
  const Outcome outcome = Advance(commands);
  if (presentation == Presentation::Shown) {
    Present(outcome);
  } else {
    links_.world->events.clear();
  }
  return outcome;
}

GameTick::Outcome GameTick::Advance(const TickCommands& commands) {
  World& world = *links_.world;
  CheckTickRecord(commands);
  for (PanelAction action : commands.panel) ApplyPanelAction(world, action);
  world.banner.counter = world.counters.respawnCounter;
  ZoomStep();
  if (PauseStep()) return Outcome::Paused;
  if (commands.keyboardFailed) return Outcome::NoKeys;
  // robot2 is looked at only after robot1's step: a restart there already counts for robot2.
  CommandRobot(world.robot1, commands.players[0]);
  CommandRobot(world.robot2, commands.players[1]);
  CentrePlayerViews();
  world.Update();
  CheckSteppedWorld(world);
  return Outcome::Stepped;
}

// The step's sounds in their order, then on a full step the scores and the frame.
void GameTick::Present(Outcome outcome) {
  World& world = *links_.world;
  if (links_.sounds != nullptr) links_.sounds->Play(world.events);
  world.events.clear();
  if (outcome != Outcome::Stepped) return;
  WriteScoreLabels(links_.labels, world.score);
  if (links_.refresh) links_.refresh();
}

void GameTick::ZoomStep() {
  World& world = *links_.world;
  if (!(world.zoom > 1.0f)) return;
  world.zoom = world.zoom - rules::kZoomStep;
  if (links_.cameras != nullptr) FrameFieldAtZoom(*links_.cameras, world.zoom);
}

// True when the game is paused and the tick ends here. Every 121st paused tick wakes trashed robots.
bool GameTick::PauseStep() {
  World& world = *links_.world;
  if (!world.paused) return false;
  world.counters.pauseCountdown -= 1;
  if (world.counters.pauseCountdown < 0) {
    world.counters.pauseCountdown = rules::kPauseCountdownStart;
    world.ReviveRobots();
  }
  return true;
}

// Forward wins over backward and left over right when both are held.
void GameTick::CommandRobot(Robot& robot, const PlayerCommands& commands) {
  if (!robot.alive) {
    RespawnStep(robot);
    return;
  }
  if (commands.forward) {
    robot.ThrustForward();
  } else if (commands.backward) {
    robot.ThrustBackward();
  }
  robot.turningLeft = false;
  robot.turningRight = false;
  if (commands.left) {
    robot.TurnLeft();
  } else if (commands.right) {
    robot.TurnRight();
  }
  if (commands.kick) robot.Kick();
}

// The banner names the other player; the shared counter runs twice as fast when both are trashed.
void GameTick::RespawnStep(const Robot& trashed) {
  World& world = *links_.world;
  const int c = ++world.counters.respawnCounter;
  if (c < rules::kRespawnPictureTicks) {
    world.banner.SetImage(&trashed == &world.robot1 ? kTexturePlayer2 : kTexturePlayer1);
  } else if (c < rules::kRespawnTicks) {
    world.banner.SetImage(Banner::kNoImage);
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
