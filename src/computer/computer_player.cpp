// The computer's tick: remember what it sees and the keys it holds, judge from what it saw a
// reaction time ago where things stand now, choose between guarding its goal and attacking, steer,
// and move the keys no faster than a hand does.
#include "computer/computer_player.h"

#include <algorithm>
#include <span>

#include "computer/ball_path.h"
#include "computer/bomb_watch.h"
#include "computer/defence.h"
#include "computer/foresight.h"
#include "computer/pitch.h"
#include "computer/steering.h"
#include "game/match_state.h"

namespace computer {
namespace {

constexpr int kAimHoldTicks = 80;         // a new aim every two seconds
constexpr float kStartBacking = 2.0f;     // radians off the heading: a target this far round is backed to...
constexpr float kStopBacking = 1.2f;      // ...until it lies less than this far round
constexpr float kBackingRange = 14.0f;    // only targets this near are worth backing to
constexpr int kScrambleTicks = 400;       // this long without touching the ball, it just goes and hits it...
constexpr float kScrambleSide = -3.0f;    // ...from anywhere not this far on the wrong side of it
constexpr float kScrambleFollowThrough = 3.0f;
constexpr float kTouchReach = pitch::kContactDistance + 1.0f;
constexpr float kLeastKickHeading = -0.3f;  // facing further round towards its own goal, it does not kick

}  // namespace

ComputerPlayer::ComputerPlayer(int player, Level level, std::uint64_t seed)
    : player_(player),
      skill_(SkillOf(level)),
      attack_(player == 0 ? 1.0f : -1.0f),
      random_(seed) {}

PlayerCommands ComputerPlayer::Decide(const MatchState& state) {
  const auto now = static_cast<std::size_t>(ticks_ % kMemory);
  sightings_[now] = See(state, player_);
  const Sighting seen = Judged();
  const RobotSighting& ownSeen = sightings_[static_cast<std::size_t>((ticks_ - ReactionBack()) % kMemory)].own;
  PlayerCommands wanted;
  if (ownSeen.alive) {
    wanted = Play(seen, ownSeen);
  } else {
    stuck_.Forget();
  }
  pressed_[now] = keys_.Press(wanted);
  ++ticks_;
  return pressed_[now];
}

// How many ticks back the sighting it reacts to lies: its reaction time, once it has watched that long.
int ComputerPlayer::ReactionBack() const { return std::min(skill_.reactionTicks, ticks_); }

// The match as it saw it a reaction time ago, carried forward over the keys it has pressed since.
Sighting ComputerPlayer::Judged() const {
  const int back = ReactionBack();
  std::array<PlayerCommands, kMemory> since{};
  for (int i = 0; i < back; ++i) {
    since[static_cast<std::size_t>(i)] = pressed_[static_cast<std::size_t>((ticks_ - back + i) % kMemory)];
  }
  const Sighting& then = sightings_[static_cast<std::size_t>((ticks_ - back) % kMemory)];
  return Foresee(then, std::span<const PlayerCommands>(since.data(), static_cast<std::size_t>(back)));
}

// ownSeen: its robot as it was seen, which shows being held up by a wall or the other robot.
PlayerCommands ComputerPlayer::Play(const Sighting& seen, const RobotSighting& ownSeen) {
  const RobotSighting& own = seen.own;
  if (aimHeld_++ % kAimHoldTicks == 0) NewAim();
  const bool goalSide = GoalSide(own, seen.ball, attack_);
  // Every level goes round a ball near its goal to the goal's side of it; the better ones also
  // when the ball is on its way there.
  const bool guarding = seen.ballInPlay && ((NearOwnGoal(seen.ball, attack_) && !goalSide) ||
                                            (skill_.guardsGoal && GoalThreatened(seen, attack_)));
  Move move;
  Vec2 target;
  if (guarding) {
    move = Guard(seen, goalSide);
    // Head on to the other robot's rush there is no way past it.
    target = goalSide ? move.target : PastOther(own, seen.other, move.target);
  } else {
    move = Attack(seen);
    target = PastOther(own, seen.other, move.target);
  }
  // A kick sends the ball the way the robot faces: never towards its own goal.
  move.kick = move.kick && own.heading.x * attack_ > kLeastKickHeading;
  untouched_ = Distance(own.centre, seen.ball) < kTouchReach ? 0 : untouched_ + 1;
  if (untouched_ > kScrambleTicks && (seen.ball.x - own.centre.x) * attack_ > kScrambleSide) {
    // A plan that has not reached the ball in all this time will not: any hit gets play going.
    move = Scramble(own, seen.ball);
    target = PastOther(own, seen.other, move.target);
  }
  Vec2 escape;
  const bool underBomber = UnderBomber(seen, own, seen.ballInPlay ? target : own.centre, escape);
  if (underBomber || !seen.ballInPlay) {
    stuck_.Forget();
    return underBomber ? DriveTo(own, escape, true) : PlayerCommands{};
  }
  if (stuck_.Check(ownSeen, seen.other, seen.ball)) return stuck_.Free(own, move.target);
  PlayerCommands commands = DriveTo(own, target, !move.shooting);
  commands.kick = move.kick;
  return commands;
}

// Between the ball and its goal, with the ball or the other robot coming, it meets the ball head on;
// elsewhere it gets there first, or, with no room behind the ball, sends it out to the side.
Move ComputerPlayer::Guard(const Sighting& seen, bool goalSide) {
  const RobotSighting& own = seen.own;
  const Vec2 meet = MeetingPoint(own, seen.ball, seen.ballVelocity);
  if (goalSide) {
    return PlanAttack(own, meet, seen.ball, Vec2{pitch::kGoalEnd * attack_, pitch::kCentreY}, headingSlant_);
  }
  if (!NoRoomBehind(own, seen.ball, attack_)) {
    Move move;
    move.target = GuardPoint(own, seen.ball, attack_);
    return move;
  }
  return PlanAttack(own, meet, seen.ball, ClearingAim(meet, attack_), 0.0f);
}

// The shot at the goal, past the other robot when it stands in the way.
Move ComputerPlayer::Attack(const Sighting& seen) {
  const Vec2 meet = MeetingPoint(seen.own, seen.ball, seen.ballVelocity);
  const Vec2 aim{pitch::kGoalEnd * attack_, pitch::kCentreY + aimOffset_};
  return PlanAttack(seen.own, meet, seen.ball, AimPast(meet, aim, seen.other), headingSlant_);
}

Move ComputerPlayer::Scramble(const RobotSighting& own, Vec2 ball) {
  Move move;
  move.target = ball + Normalised(ball - own.centre) * kScrambleFollowThrough;
  move.shooting = true;
  move.kick = Distance(own.centre, ball) < kTouchReach;
  return move;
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

// Where in the goal to aim, and how far off the line the next shots are driven.
void ComputerPlayer::NewAim() {
  aimOffset_ = random_.Range(-skill_.aimSpread, skill_.aimSpread);
  headingSlant_ = random_.Range(-skill_.headingError, skill_.headingError);
}

}  // namespace computer
