// The trace object, field by field.
#include "trace/match_trace.h"

#include "game/match_state.h"
#include "game/world.h"
#include "objects/rectangle_node.h"
#include "trace/json_writer.h"

namespace trace {
namespace {

// Builds the trace of one tick as a single JSON object. TraceLine opens the outer object, writes
// the match-wide values itself and passes the same writer to the helpers, each of which continues
// where the last one stopped. WriteBall, WriteBomber and WriteEvents write their own keys and so
// need an open object, while WriteRobot writes a bare object and needs an open array. State comes
// from the World; sounds, messages, labels, field rectangle and hash come from the TickTrace.
void WriteBall(JsonWriter& json, DiscNode& ball) {
  const Vec3 centre = *ball.GetCentrePoint();
  const Vec3 velocity = ball.GetVelocity();
  json.Key("ball").BeginObject();
  json.Key("x").Value(centre.x).Key("y").Value(centre.y);
  json.Key("vx").Value(velocity.x).Key("vy").Value(velocity.y);
  json.Key("r").Value(ball.GetRadius()).Key("visible").Value(ball.IsVisible());
  json.EndObject();
}

// Reads through robot.kicker and robot.bodyQuad without a test, so both must be set before a robot
// is traced, alive or not.
void WriteRobot(JsonWriter& json, Robot& robot) {
  json.BeginObject();
  json.Key("x").Value(robot.body.GetX()).Key("y").Value(robot.body.GetY());
  json.Key("angle").Value(robot.body.GetAngle());
  json.Key("vx").Value(robot.velocity.x).Key("vy").Value(robot.velocity.y);
  json.Key("alive").Value(robot.alive).Key("kicking").Value(robot.kicking);
  json.Key("kickTimer").Value(robot.kickTimer).Key("kickerY").Value(robot.kicker->body.GetY());
  json.Key("turningLeft").Value(robot.turningLeft).Key("turningRight").Value(robot.turningRight);
  json.Key("texture").Value(robot.bodyQuad->GetTextureIndex());
  json.EndObject();
}

// Takes the World rather than the Bomber because the cooldown is kept outside the bomber. The
// heading comes from the plane node even while the bomber is inactive, so that pointer must be set
// at all times.
void WriteBomber(JsonWriter& json, const World& world) {
  const Bomber& bomber = world.bomber;
  json.Key("bomber").BeginObject();
  json.Key("active").Value(bomber.active);
  json.Key("x").Value(bomber.body.GetX()).Key("y").Value(bomber.body.GetY());
  json.Key("vx").Value(bomber.velocity.x).Key("vy").Value(bomber.velocity.y);
  json.Key("heading").Value(bomber.plane->body.GetAngle());
  json.Key("dropTimer").Value(bomber.dropTimer).Key("dropBomb").Value(bomber.dropBomb);
  json.Key("cooldown").Value(world.bomberCooldown);
  json.EndObject();
}

// A tick without sounds or messages still writes both keys, with empty arrays, so a reader need
// not test for them.
void WriteEvents(JsonWriter& json, const TickTrace& events) {
  json.Key("sounds").BeginArray();
  for (const std::string& sound : events.sounds) json.Value(sound);
  json.EndArray();
  json.Key("messages").BeginArray();
  for (const report::Message& message : events.messages) {
    json.BeginObject().Key("caption").Value(message.caption).Key("text").Value(message.text).EndObject();
  }
  json.EndArray();
}

}  // namespace

// tick.field must point to a rectangle, although it is null by default: it is dereferenced below
// without a test.
std::string TraceLine(World& world, const TickTrace& tick) {
  JsonWriter json;
  json.BeginObject();
  json.Key("tick").Value(tick.tick).Key("zoom").Value(world.zoom).Key("paused").Value(world.paused);
  json.Key("score").BeginArray().Value(world.score[0]).Value(world.score[1]).EndArray();
  json.Key("goalScorer").Value(world.goalScorer);
  json.Key("counters").BeginObject();
  json.Key("pause").Value(world.counters.pauseCountdown).Key("respawn").Value(world.counters.respawnCounter);
  json.Key("goal").Value(world.counters.goalCounter).Key("win").Value(world.counters.winCounter);
  json.EndObject();
  WriteBall(json, world.ball);
  json.Key("robots").BeginArray();
  // The robots carry no name or number in the output; index 0 is robot1 and index 1 is robot2, so
  // this order must stay.
  WriteRobot(json, world.robot1);
  WriteRobot(json, world.robot2);
  json.EndArray();
  WriteBomber(json, world);
  json.Key("banner").BeginObject();
  json.Key("image").Value(world.banner.image).Key("counter").Value(world.banner.counter);
  json.Key("growth").Value(world.banner.growth);
  json.EndObject();
  json.Key("splats").Value(static_cast<int>(world.splats.nodes.size()));
  const RequestedExtents& field = *tick.field;
  // The order here is left, bottom, right, top, while the struct declares left, right, bottom,
  // top. A field from (0, 0) to (88, 60) is written as [0,0,88,60].
  json.Key("field").BeginArray().Value(field.left).Value(field.bottom).Value(field.right).Value(field.top).EndArray();
  WriteEvents(json, tick);
  json.Key("labels").BeginArray().Value(tick.labels[0]).Value(tick.labels[1]).EndArray();
  // Written as text because many JSON readers hold numbers as doubles, which are exact only up to
  // 2^53 and would round a 64-bit hash.
  json.Key("hash").Value(HashText(tick.hash));
  json.EndObject();
  return json.Text();
}

}  // namespace trace
