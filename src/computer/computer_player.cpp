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
constexpr float kPlanRange = 20.0f;  // a ball this near is worth weighing ways of playing it
constexpr int kReplanTicks = 10;     // how long a plan is driven by before the next choice
constexpr int kLongUntouchedTicks = 200;  // 5 s without a hit
constexpr std::uint64_t kPlanSeed = 0x2545f4914f6cdd1dULL;  // the plans' dice apart from the aim's

}  // namespace

ComputerPlayer::ComputerPlayer(int player, Level level, std::uint64_t seed)
    : player_(player),
      skill_(SkillOf(level)),
      attack_(player == 0 ? 1.0f : -1.0f),
      random_(seed),
      choice_(player, skill_, seed ^ kPlanSeed) {}

PlayerCommands ComputerPlayer::Decide(const MatchState& state) {
  const auto now = static_cast<std::size_t>(ticks_ % kMemory);
  sightings_[now] = See(state, player_);
  states_[now] = state;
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
  std::array<PlayerCommands, kMemory> since{};
  const Sighting& then = sightings_[static_cast<std::size_t>((ticks_ - ReactionBack()) % kMemory)];
  return Foresee(then, PressedSince(since));
}

std::span<const PlayerCommands> ComputerPlayer::PressedSince(std::array<PlayerCommands, kMemory>& since) const {
  const int back = ReactionBack();
  for (int i = 0; i < back; ++i) {
    since[static_cast<std::size_t>(i)] = pressed_[static_cast<std::size_t>((ticks_ - back + i) % kMemory)];
  }
  return {since.data(), static_cast<std::size_t>(back)};
}

// Whether its robot hit the ball, as seen a reaction time ago: being near it does not get play going.
bool ComputerPlayer::Touched() const {
  if (ticks_ == 0) return false;
  const Sighting& then = sightings_[static_cast<std::size_t>((ticks_ - ReactionBack()) % kMemory)];
  const Sighting& before = sightings_[static_cast<std::size_t>((ticks_ + kMemory - ReactionBack() - 1) % kMemory)];
  return HitBy(then.own, then.ball, before.ballVelocity, then.ballVelocity);
}

// Near the ball, every few ticks, its usual way of driving there is weighed against others on a copy
// of the match as it judges it; another that does better is driven by until the next choice.
std::optional<PlayerCommands> ComputerPlayer::Planned(const Sighting& seen, Vec2 target, bool kick,
                                                     bool longUntouched) {
  if (!longUntouched && Distance(seen.own.centre, seen.ball) > kPlanRange) {
    plan_.reset();
    planAge_ = 0;
    return std::nullopt;
  }
  if (planAge_++ % kReplanTicks == 0) {
    DrivePlan usual;
    usual.offset = target - seen.ball;
    usual.backward = backing_;
    usual.kick = kick;
    std::array<PlayerCommands, kMemory> since{};
    const MatchState& then = states_[static_cast<std::size_t>((ticks_ - ReactionBack()) % kMemory)];
    plan_ = choice_.Choose(then, PressedSince(since), usual, keys_, longUntouched);
  }
  if (!plan_) return std::nullopt;
  return plan_->Keys(seen);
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
  move.kick = move.kick && own.heading.x * attack_ > kLeastKickHeading && !KickComesHome(seen);
  untouched_ = Touched() ? 0 : untouched_ + 1;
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
  PlayerCommands commands = DriveTo(own, target, !move.shooting);
  commands.kick = move.kick;
  // Long without the ball, a plan seen to reach it goes before getting unstuck.
  const bool longUntouched = untouched_ > kLongUntouchedTicks;
  std::optional<PlayerCommands> planned;
  if (longUntouched) planned = Planned(seen, target, move.kick, true);
  if (planned) return *planned;
  if (stuck_.Check(ownSeen, seen.other, seen.ball)) {
    plan_.reset();
    planAge_ = 0;
    return stuck_.Free(own, move.target);
  }
  if (!longUntouched) planned = Planned(seen, target, move.kick, false);
  return planned.value_or(commands);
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

// Where a kick now would send the ball: along the robot's front, faster than the robot goes. One
// that would roll into its own goal, straight or back off the far goal line, is not made.
bool ComputerPlayer::KickComesHome(const Sighting& seen) const {
  Sighting kicked = seen;
  const float hitSpeed = std::max(Length(seen.own.velocity), rules::kMinimumHitSpeed) * rules::kKickBoost;
  kicked.ballVelocity = seen.own.heading * hitSpeed;
  return BallHeadsForGoal(kicked, attack_);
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
