// The match fixture's wiring and its small placement helpers.
#include "support/match_fixture.h"

#include <cmath>

#include "input/key_bindings.h"

// Calls are appended, not overwritten, so a test can check how many there were and in what order.
void RecordingCameras::SetFieldExtents(float left, float bottom, float right, float top) {
  fieldExtents.push_back(Extents{left, bottom, right, top});
}

void RecordingCameras::CentreLeftView(float x, float y) { leftCentres.emplace_back(x, y); }

void RecordingCameras::CentreRightView(float x, float y) { rightCentres.emplace_back(x, y); }

// The links point at other members of the fixture, so tick is declared after them. The fixed seed
// gives each test the same random sequence.
MatchFixture::MatchFixture() : tick(Links({})) {
  world.random.Seed(20261218);
  StartSound();
}

TickLinks MatchFixture::Links(ScoreLabels labels) {
  // The callback captures the fixture and counts the refreshes the tick asks for.
  return TickLinks{&world, &cameras, &sounds, labels, [this] { ++refreshes; }};
}

void MatchFixture::StartSound() { sounds.Init(); }

// Replaces the whole tick, while the world, cameras and sounds it links to carry on as they are.
void MatchFixture::ShowScoresOn(ScoreLabels labels) { tick = GameTick(Links(labels)); }

GameTick::Outcome MatchFixture::Tick(std::initializer_list<Key> held) {
  // Starts empty on each call, so a key left out of the list counts as released for that tick.
  input::KeyState keys;
  for (Key key : held) keys.Press(key);
  TickCommands commands;
  input::KeyBindings::Defaults().Read(keys, commands.players);
  return Tick(commands);
}

GameTick::Outcome MatchFixture::Tick(const TickCommands& commands) { return tick.Run(commands); }

void MatchFixture::Ticks(int count, std::initializer_list<Key> held) {
  for (int i = 0; i < count; ++i) Tick(held);
}

void MatchFixture::Steps(int count) {
  for (int i = 0; i < count; ++i) world.Update();
}

void MatchFixture::ClearTheField() {
  // The robots stand 50 units apart and the ball rests 35 above robot 1, all three motionless.
  PlaceRobot(world.robot1, -30.0f, -25.0f, 0.0f);
  PlaceRobot(world.robot2, 20.0f, -25.0f, 0.0f);
  PlaceBall(-30.0f, 10.0f, 0.0f, 0.0f);
}

void MatchFixture::PlaceBall(float x, float y, float vx, float vy) {
  // The radius is read back and passed in again, so only the centre moves.
  world.ball.SetCircle(Vec3{x, y, 0.0f}, world.ball.GetRadius());
  world.ball.SetVelocity(Vec3{vx, vy, 0.0f});
}

void MatchFixture::PlaceRobot(Robot& robot, float x, float y, float angle, Vec3 velocity) {
  robot.body.SetPosition(x, y, 0.0f);
  robot.body.SetAngle(angle);
  // Left out, the velocity is zero, so placing a moving robot also stops it.
  robot.SetVelocity(velocity);
}

float MatchFixture::Speed(const Robot& robot) const {
  return std::sqrt(robot.velocity.x * robot.velocity.x + robot.velocity.y * robot.velocity.y);
}

std::vector<std::pair<std::string, std::string>> MatchFixture::Reports() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const report::Message& m : sink.messages) out.emplace_back(m.caption, m.text);
  return out;
}
