// The computer's tick: remember what it sees, react to what it saw a reaction time ago, steer.
#include "computer/computer_player.h"

#include <algorithm>

#include "computer/attack_plan.h"
#include "computer/ball_path.h"
#include "computer/bomb_watch.h"
#include "computer/pitch.h"
#include "computer/steering.h"
#include "game/match_state.h"

namespace computer {
namespace {

constexpr int kAimHoldTicks = 80;         // a new aim every two seconds
constexpr float kStartBacking = 2.0f;     // radians off the heading: a target this far round is backed to...
constexpr float kStopBacking = 1.2f;      // ...until it lies less than this far round
constexpr float kBackingRange = 14.0f;    // only targets this near are worth backing to

}  // namespace

ComputerPlayer::ComputerPlayer(int player, Level level, std::uint64_t seed)
    : player_(player),
      skill_(SkillOf(level)),
      attack_(player == 0 ? 1.0f : -1.0f),
      random_(seed) {}

PlayerCommands ComputerPlayer::Decide(const MatchState& state) {
  const Sighting now = See(state, player_);
  sightings_[static_cast<std::size_t>(ticks_ % kMemory)] = now;
  ++ticks_;
  if (!now.own.alive) {
    stuck_.Forget();
    return {};
  }
  return Play(Remembered(), now.own);
}

// Its own robot it sees as it is; the rest as it was a reaction time ago.
const Sighting& ComputerPlayer::Remembered() const {
  const int back = std::min(skill_.reactionTicks, ticks_ - 1);
  return sightings_[static_cast<std::size_t>((ticks_ - 1 - back) % kMemory)];
}

PlayerCommands ComputerPlayer::Play(const Sighting& seen, const RobotSighting& own) {
  const Vec2 meet = MeetingPoint(own, seen.ball, seen.ballVelocity);
  const Move move = PlanAttack(own, meet, seen.ball, AimPast(meet, Aim(), seen.other));
  const Vec2 target = PastOther(own, seen.other, move.target);
  Vec2 escape;
  const bool underBomber = UnderBomber(seen, own, seen.ballInPlay ? target : own.centre, escape);
  if (underBomber || !seen.ballInPlay) {
    stuck_.Forget();
    return underBomber ? DriveTo(own, escape, true) : PlayerCommands{};
  }
  if (stuck_.Check(own, seen.other, seen.ball)) return stuck_.Free(own, move.target);
  PlayerCommands commands = DriveTo(own, target, !move.shooting);
  commands.kick = move.kick;
  return commands;
}

// Forward, or backing up to a target close behind. The choice holds until the target lies well
// ahead again or far off: changing between the two on the way would only brake.
PlayerCommands ComputerPlayer::DriveTo(const RobotSighting& own, Vec2 target, bool mayBack) {
  const float off = std::abs(AngleBetween(own.heading, target - own.centre));
  const float distance = Distance(own.centre, target);
  if (!mayBack || off < kStopBacking || distance > kBackingRange * 1.5f) {
    backing_ = false;
  } else if (off > kStartBacking && distance < kBackingRange) {
    backing_ = true;
  }
  return backing_ ? BackTowards(own, target) : SteerTowards(own, target);
}

Vec2 ComputerPlayer::Aim() {
  if (aimHeld_ == 0) aimOffset_ = random_.Range(-skill_.aimSpread, skill_.aimSpread);
  aimHeld_ = (aimHeld_ + 1) % kAimHoldTicks;
  return {pitch::kGoalEnd * attack_, pitch::kCentreY + aimOffset_};
}

}  // namespace computer
