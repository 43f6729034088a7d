// The --set names, their reading and how each lands in the World.
#include "replay/match_setting.h"

#include <array>
#include <limits>

#include "base/number_parse.h"
#include "game/game_tick.h"
#include "game/world.h"

namespace replay {
namespace {

// What an integer setting may be: the counters it lands in must never overflow.
struct IntegerRange {
  int min = 0;
  int max = 0;
  std::string_view meaning;  // for the message that refuses a value outside it
};

// A goal is added to a score below 10; 10 wins and the match starts again.
constexpr IntegerRange kScoreRange{0, 9, "a score is 0 to 9, as 10 wins the match"};
// The cooldown counts down once a tick; below 0 it is as good as 0 but nearer to overflowing.
constexpr IntegerRange kCooldownRange{0, std::numeric_limits<int>::max(), "the cooldown is a count of ticks from 0 up"};

// One accepted name and how its value is read: integer picks the parser and whether range is
// checked. A float row's range stays 0 to 0 and is not looked at.
struct SettingName {
  std::string_view name;
  SettingTarget target;
  bool integer;
  IntegerRange range{};  // for the integer settings
};

// Row order only sets the order SettingNames lists them in. The size must match the rows: too
// small does not compile, too large leaves a row with an empty name that "=1" would find.
constexpr std::array<SettingName, 18> kSettingNames{{
    {"ball.x", SettingTarget::BallX, false},
    {"ball.y", SettingTarget::BallY, false},
    {"ball.vx", SettingTarget::BallVx, false},
    {"ball.vy", SettingTarget::BallVy, false},
    {"robot1.x", SettingTarget::Robot1X, false},
    {"robot1.y", SettingTarget::Robot1Y, false},
    {"robot1.angle", SettingTarget::Robot1Angle, false},
    {"robot1.vx", SettingTarget::Robot1Vx, false},
    {"robot1.vy", SettingTarget::Robot1Vy, false},
    {"robot2.x", SettingTarget::Robot2X, false},
    {"robot2.y", SettingTarget::Robot2Y, false},
    {"robot2.angle", SettingTarget::Robot2Angle, false},
    {"robot2.vx", SettingTarget::Robot2Vx, false},
    {"robot2.vy", SettingTarget::Robot2Vy, false},
    {"score1", SettingTarget::Score1, true, kScoreRange},
    {"score2", SettingTarget::Score2, true, kScoreRange},
    {"bomberCooldown", SettingTarget::BomberCooldown, true, kCooldownRange},
    {"zoom", SettingTarget::Zoom, false},
}};

// The circle takes a whole centre, so the caller passes the coordinate that is not changing as it
// stands; the radius is kept.
void MoveBall(World& world, float x, float y) {
  world.ball.SetCircle(Vec3{x, y, 0.0f}, world.ball.GetRadius());
}

// field is the target's distance from that robot's X target, so these cases follow the order of
// SettingTarget: X, Y, Angle, Vx, Vy.
void ApplyToRobot(Robot& robot, int field, float value) {
  switch (field) {
    case 0: robot.body.SetX(value); break;
    case 1: robot.body.SetY(value); break;
    case 2: robot.body.SetAngle(value); break;
    case 3: robot.velocity.x = value; break;
    default: robot.velocity.y = value; break;
  }
}

// The match is exact, case included. The pointer is into the constant table, so it stays valid;
// null means the name is unknown.
const SettingName* FindName(std::string_view name) {
  for (const SettingName& entry : kSettingNames) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

bool ParseSetting(std::string_view text, MatchSetting& out, std::string& error) {
  // Only the first '=' splits: "a=b=c" gives the name "a" and the value "b=c".
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    error = "--set needs NAME=VALUE, got '" + std::string(text) + "'";
    return false;
  }
  std::string_view name = text.substr(0, equals);
  std::string_view value = text.substr(equals + 1);
  const SettingName* entry = FindName(name);
  if (entry == nullptr) {
    error = "unknown --set name '" + std::string(name) + "' (known: " + SettingNames() + ")";
    return false;
  }
  // Built apart from out, which therefore keeps its old content on every failure. Only the member
  // for the entry's kind is parsed into; the other stays 0.
  MatchSetting setting;
  setting.target = entry->target;
  bool ok = entry->integer ? ParseInt(value, setting.intValue) : ParseFloat(value, setting.value);
  if (!ok) {
    error = "malformed " + std::string(entry->integer ? "integer" : "number") + " '" + std::string(value) +
            "' for --set " + std::string(name);
    return false;
  }
  // Both ends are allowed: score1=9 passes and score1=10 is refused. Float settings get no range
  // check here.
  if (entry->integer && (setting.intValue < entry->range.min || setting.intValue > entry->range.max)) {
    error = "--set " + std::string(name) + "=" + std::string(value) + " is out of range: " +
            std::string(entry->range.meaning);
    return false;
  }
  out = setting;
  return true;
}

std::string SettingNames() {
  std::string names;
  for (const SettingName& entry : kSettingNames) {
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

void ApplySetting(const MatchSetting& setting, World& world) {
  const float v = setting.value;
  const int t = static_cast<int>(setting.target);
  const int robot1First = static_cast<int>(SettingTarget::Robot1X);
  const int robot2First = static_cast<int>(SettingTarget::Robot2X);
  switch (setting.target) {
    // The other coordinate is read back from the ball, so ball.x followed by ball.y moves it to
    // both values.
    case SettingTarget::BallX: MoveBall(world, v, world.ball.GetCentrePoint()->y); break;
    case SettingTarget::BallY: MoveBall(world, world.ball.GetCentrePoint()->x, v); break;
    case SettingTarget::BallVx: world.ball.GetVelocity().x = v; break;
    case SettingTarget::BallVy: world.ball.GetVelocity().y = v; break;
    case SettingTarget::Score1: world.score[0] = setting.intValue; break;
    case SettingTarget::Score2: world.score[1] = setting.intValue; break;
    case SettingTarget::BomberCooldown: world.bomberCooldown = setting.intValue; break;
    case SettingTarget::Zoom: world.zoom = v; break;
    // The ten robot targets come here, told apart by enum position. Robot2Angle is 11 and Robot2X
    // is 9, so field 2 of robot2 is set. This needs each robot's five targets to stay adjacent,
    // robot1's first; a target added at the enum's end without its own case would overwrite
    // robot2's vertical velocity.
    default:
      if (t < robot2First) {
        ApplyToRobot(world.robot1, t - robot1First, v);
      } else {
        ApplyToRobot(world.robot2, t - robot2First, v);
      }
      break;
  }
}

bool ParseSettings(const std::vector<std::string>& texts, std::vector<MatchSetting>& out, std::string& error) {
  // Collected apart so that one bad text leaves out unchanged. A repeated name is kept twice, and
  // the later value wins when they are applied in order.
  std::vector<MatchSetting> settings;
  for (const std::string& text : texts) {
    MatchSetting setting;
    if (!ParseSetting(text, setting, error)) return false;
    settings.push_back(setting);
  }
  out = std::move(settings);
  return true;
}

void ApplySettings(const std::vector<MatchSetting>& settings, World& world, MatchCameras& cameras) {
  bool zoomSet = false;
  for (const MatchSetting& setting : settings) {
    ApplySetting(setting, world);
    zoomSet = zoomSet || setting.target == SettingTarget::Zoom;
  }
  // Framed once, after the loop, so the last of several zooms counts. Without a zoom setting the
  // cameras are left alone.
  if (zoomSet) FrameFieldAtZoom(cameras, world.zoom);
}

}  // namespace replay
