// The headless match: the main dialog's set-up order, the panel's actions and one tick at a time.
#include "sim_match.h"

#include "views/view_sizes.h"
#include "rules/match_rules.h"

namespace sim {
namespace {

// "sound/good.wav" -> "good", "stop:sound/back.mp3" -> "stop:back".
std::string SoundName(const std::string& event) {
  const std::string stop = "stop:";
  const bool stopped = event.rfind(stop, 0) == 0;
  std::string path = stopped ? event.substr(stop.size()) : event;
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  std::string name = path.substr(slash + 1, dot == std::string::npos ? std::string::npos : dot - slash - 1);
  return stopped ? stop + name : name;
}

void FailSound(audio::FakeSamplePlayer& player, SoundFailure failure) {
  switch (failure) {
    case SoundFailure::Init: player.failInit = true; break;
    case SoundFailure::Good: player.failingLoads.insert("sound/good.wav"); break;
    case SoundFailure::Bad: player.failingLoads.insert("sound/bad.wav"); break;
    case SoundFailure::Bomb: player.failingLoads.insert("sound/bomb.wav"); break;
    case SoundFailure::Back: player.failingLoads.insert("sound/back.mp3"); break;
  }
}

void MoveBall(World& world, float x, float y) {
  world.ball.SetCircle(Vec3{x, y, 0.0f}, world.ball.GetRadius());
}

void ApplyToRobot(Robot& robot, int field, float value) {
  switch (field) {
    case 0: robot.body.SetX(value); break;
    case 1: robot.body.SetY(value); break;
    case 2: robot.body.SetAngle(value); break;
    case 3: robot.velocity.x = value; break;
    default: robot.velocity.y = value; break;
  }
}

}  // namespace

SimMatch::SimMatch(const std::set<SoundFailure>& soundFailures)
    : tick(TickLinks{&world, &fieldView, &sounds, ScoreLabels{&player1Label, &player2Label}, {}}) {
  for (SoundFailure failure : soundFailures) FailSound(player, failure);
}

void SimMatch::SizeViewsWithoutWindows() {
  // The plain size setter: there is no rectangle to fit yet.
  fieldView.WindowViewport::SetSize(view_sizes::kFieldWidth, view_sizes::kFieldHeight);
  player1View.WindowViewport::SetSize(view_sizes::kPlayerWidth, view_sizes::kPlayerHeight);
  player2View.WindowViewport::SetSize(view_sizes::kPlayerWidth, view_sizes::kPlayerHeight);
}

void SimMatch::Start(const std::vector<SimSetting>& settings) {
  for (GameView* view : {static_cast<GameView*>(&fieldView), &player1View, &player2View}) {
    view->SetClearColor(0.0f, 0.0f, 0.1f);
    view->world = &world;
  }
  world.zoom = rules::kOpeningZoom;
  player1View.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
  player2View.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
  fieldView.SetExtents(-430.0f, -300.0f, 430.0f, 300.0f);
  fieldView.SetLeftView(&player1View);
  fieldView.SetRightView(&player2View);
  sounds.Init();

  bool zoomSet = false;
  for (const SimSetting& setting : settings) {
    ApplySetting(setting, world);
    zoomSet = zoomSet || setting.target == SettingTarget::Zoom;
  }
  // A chosen zoom starts the field view where that zoom would have put it.
  if (zoomSet) {
    const float z = world.zoom;
    fieldView.SetExtents(-rules::kFieldHalfWidth * z, -rules::kFieldHalfHeight * z, rules::kFieldHalfWidth * z, rules::kFieldHalfHeight * z);
  }
}

TickEvents SimMatch::RunTick(const TickCommands& commands) {
  tick.Run(commands);
  return TakeEvents();
}

TickEvents SimMatch::TakeEvents() {
  TickEvents events;
  for (; soundsSeen_ < player.events.size(); ++soundsSeen_) events.sounds.push_back(SoundName(player.events[soundsSeen_]));
  events.messages.assign(sink.messages.begin() + static_cast<std::ptrdiff_t>(messagesSeen_), sink.messages.end());
  messagesSeen_ = sink.messages.size();
  return events;
}

std::uint64_t SimMatch::StateHash() {
  world.SaveState(state_);
  return state_.Hash();
}

void ApplySetting(const SimSetting& setting, World& world) {
  const float v = setting.value;
  const int t = static_cast<int>(setting.target);
  const int robot1First = static_cast<int>(SettingTarget::Robot1X);
  const int robot2First = static_cast<int>(SettingTarget::Robot2X);
  switch (setting.target) {
    case SettingTarget::BallX: MoveBall(world, v, world.ball.GetCentrePoint()->y); break;
    case SettingTarget::BallY: MoveBall(world, world.ball.GetCentrePoint()->x, v); break;
    case SettingTarget::BallVx: world.ball.GetVelocity()->x = v; break;
    case SettingTarget::BallVy: world.ball.GetVelocity()->y = v; break;
    case SettingTarget::Score1: world.score[0] = setting.intValue; break;
    case SettingTarget::Score2: world.score[1] = setting.intValue; break;
    case SettingTarget::BomberCooldown: world.bomberCooldown = setting.intValue; break;
    case SettingTarget::Zoom: world.zoom = v; break;
    default:
      if (t < robot2First) {
        ApplyToRobot(world.robot1, t - robot1First, v);
      } else {
        ApplyToRobot(world.robot2, t - robot2First, v);
      }
      break;
  }
}

}  // namespace sim
