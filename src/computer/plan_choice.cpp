// The plans tried are the usual one and ways through the ball, round it to the goal's side and back
// off it; the better the level, the more of them it thinks of and the further it looks.
#include "computer/plan_choice.h"

#include <array>

#include "computer/defence.h"
#include "computer/pitch.h"
#include "computer/steering.h"
#include "game/match_state.h"

namespace computer {
namespace {

constexpr float kThrough = 3.0f;          // a drive through the ball aims this far beyond it
constexpr float kWing = 0.6f;             // radians either side of the goal for a shot past the keeper
constexpr float kSlip = 1.2f;             // radians off the goal, for a ball to slip out along a wall
constexpr float kRoundAngle = 1.3f;       // radians off the way to its own goal, to get round the ball
constexpr float kRoundDistance = 7.0f;
constexpr float kBackDistance = 12.0f;
constexpr float kBackSlant = 6.0f;
constexpr float kKickReach = pitch::kContactDistance + 2.5f;
constexpr float kTouchingRobots = 7.5f;   // robots whose centres are this close may touch
constexpr float kUsualBonus = 10.0f;      // the usual plan is kept unless another is better by this

// Worth of each outcome, in units of ball progress.
constexpr float kGoalWorth = 1000.0f;
constexpr float kOwnGoalWorth = 100.0f;
constexpr float kThreatWorth = 60.0f;     // the ball rolling into its own goal as the look ends
constexpr float kShotWorth = 25.0f;       // the ball rolling into the other goal
constexpr float kGoalSideWorth = 4.0f;
constexpr float kOwnEndWorth = 10.0f;     // the ball left near its own goal
constexpr float kTouchWorth = 2.0f;
constexpr float kLongUntouchedTouchWorth = 20.0f;
constexpr float kDistanceWorth = 0.15f;   // per unit between the robot and the ball

// What it expects of the other robot: that it goes for the ball, as every player does.
class Chase : public PlanDriver {
 public:
  PlayerCommands Keys(const Sighting& seen) override {
    return seen.ballInPlay && seen.own.alive ? SteerTowards(seen.own, seen.ball) : PlayerCommands{};
  }
};

class PlanDrive : public PlanDriver {
 public:
  explicit PlanDrive(const DrivePlan& plan) : plan_(plan) {}
  PlayerCommands Keys(const Sighting& seen) override { return plan_.Keys(seen); }

 private:
  const DrivePlan& plan_;
};

DrivePlan Through(Vec2 ball, Vec2 aim, float turn) {
  DrivePlan plan;
  plan.offset = Rotated(Normalised(aim - ball), turn) * kThrough;
  plan.kick = true;
  return plan;
}

DrivePlan Round(Vec2 ball, float attack, float side) {
  DrivePlan plan;
  const Vec2 toOwnGoal = Normalised(Vec2{-attack * pitch::kGoalEnd, pitch::kCentreY} - ball);
  plan.offset = Rotated(toOwnGoal, kRoundAngle * side) * kRoundDistance;
  return plan;
}

DrivePlan BackOff(const RobotSighting& own, float side) {
  DrivePlan plan;
  plan.fixed = true;
  plan.backward = true;
  plan.kick = true;
  plan.offset = own.centre - own.heading * kBackDistance + Perpendicular(own.heading) * (kBackSlant * side);
  return plan;
}

}  // namespace

PlayerCommands DrivePlan::Keys(const Sighting& seen) const {
  const Vec2 target = fixed ? offset : seen.ball + offset;
  PlayerCommands keys = backward ? BackTowards(seen.own, target) : SteerTowards(seen.own, target);
  // A kick also throws the robot back off the other one it touches: the one way apart.
  keys.kick = kick && (Distance(seen.own.centre, seen.ball) < kKickReach ||
                       Distance(seen.own.centre, seen.other.centre) < kTouchingRobots);
  return keys;
}

PlanChoice::PlanChoice(int player, const Skill& skill, std::uint64_t seed)
    : player_(player), attack_(player == 0 ? 1.0f : -1.0f), skill_(skill), random_(seed) {}

std::optional<DrivePlan> PlanChoice::Choose(const MatchState& then, std::span<const PlayerCommands> pressedSince,
                                            const DrivePlan& usual, const KeyHold& hand, bool longUntouched) {
  MatchState start = then;
  start.random = RandomState{random_.Next(), true};
  Chase other;
  lookahead_.Start(start, player_, pressedSince, other);
  const Sighting seen = See(lookahead_.Started(), player_);
  const Vec2 goal{attack_ * pitch::kGoalEnd, pitch::kCentreY};
  // Best first: a level that thinks of fewer plans thinks of these.
  const std::array<DrivePlan, 9> plans = {
      Through(seen.ball, goal, 0.0f),  Round(seen.ball, attack_, 1.0f), Round(seen.ball, attack_, -1.0f),
      BackOff(seen.own, 1.0f),         BackOff(seen.own, -1.0f),        Through(seen.ball, goal, kWing),
      Through(seen.ball, goal, -kWing), Through(seen.ball, goal, kSlip), Through(seen.ball, goal, -kSlip)};
  const DrivePlan* chosen = nullptr;
  float best = 0.0f;
  bool reaches = false;
  const auto weigh = [&](const DrivePlan& plan, float bonus) {
    PlanDrive drive(plan);
    const PlanOutcome outcome = lookahead_.Run(player_, drive, hand, other, skill_.planTicks);
    const float score = Score(outcome, seen, longUntouched) + bonus;
    if (chosen == nullptr || score > best) {
      best = score;
      chosen = &plan;
      reaches = outcome.touched;
    }
  };
  weigh(usual, longUntouched ? 0.0f : kUsualBonus);
  // Long without the ball, every level thinks of simply driving at it.
  const DrivePlan straight;
  if (longUntouched) weigh(straight, 0.0f);
  for (int i = 0; i < skill_.plans && i < static_cast<int>(plans.size()); ++i) {
    weigh(plans[static_cast<std::size_t>(i)], 0.0f);
  }
  // Long without the ball, it drives as it saw itself reach the ball, even the usual way (which
  // would stop to get itself unstuck); seeing no way there, it leaves getting unstuck to the usual.
  if (longUntouched) return reaches ? std::optional<DrivePlan>(*chosen) : std::nullopt;
  return chosen == &usual ? std::nullopt : std::optional<DrivePlan>(*chosen);
}

float PlanChoice::Score(const PlanOutcome& outcome, const Sighting& start, bool longUntouched) const {
  // A goal it cannot stop is better let in than knocked in: a touch there only makes it its own.
  if (outcome.conceded) return outcome.touched ? -kGoalWorth - kOwnGoalWorth : -kGoalWorth;
  if (outcome.scored) return kGoalWorth;
  const Sighting& end = outcome.end;
  float score = (end.ball.x - start.ball.x) * attack_;
  if (BallHeadsForGoal(end, attack_)) score -= kThreatWorth;
  if (BallHeadsForGoal(end, -attack_)) score += kShotWorth;
  if (GoalSide(end.own, end.ball, attack_)) score += kGoalSideWorth;
  if (NearOwnGoal(end.ball, attack_)) score -= kOwnEndWorth;
  if (outcome.touched) score += longUntouched ? kLongUntouchedTouchWorth : kTouchWorth;
  score -= Distance(end.own.centre, end.ball) * kDistanceWorth;
  return score;
}

}  // namespace computer
