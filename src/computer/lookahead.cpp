// A scratch world restored for every run, so the runs never touch the match or each other.
#include "computer/lookahead.h"

#include "computer/ball_path.h"
#include "game/game_tick.h"
#include "game/world.h"

namespace computer {

// The world's own numbers, seeded from the clock as it is made, are replaced by every restore.
struct Lookahead::Copy {
  World world;
  // The tick is linked to world by address, so world must be declared first, and the pair sits on
  // the heap, where that address stays put.
  GameTick tick{TickLinks{&world, nullptr, nullptr, {}, {}}};
};

Lookahead::Lookahead() : copy_(std::make_unique<Copy>()) {}
Lookahead::~Lookahead() = default;
Lookahead::Lookahead(const Lookahead& other) : copy_(std::make_unique<Copy>()), started_(other.started_) {}

// The scratch world stays as it is: Run restores started_ into it before the first tick.
Lookahead& Lookahead::operator=(const Lookahead& other) {
  started_ = other.started_;
  return *this;
}

void Lookahead::Start(const MatchState& start, int player, std::span<const PlayerCommands> pressedSince,
                      PlanDriver& other) {
  World& world = copy_->world;
  world.RestoreState(start);
  started_ = start;
  for (const PlayerCommands& keys : pressedSince) {
    TickCommands commands;
    commands.players[player] = keys;
    // Both players' keys are set before the tick runs, the other's from the state saved after the
    // tick before.
    commands.players[1 - player] = other.Keys(See(started_, 1 - player));
    copy_->tick.Run(commands, GameTick::Presentation::Silent);
    world.SaveState(started_);
  }
}

// The hand comes by value, so each plan tried starts from the same held keys and leaves the
// caller's hand unmoved.
PlanOutcome Lookahead::Run(int player, PlanDriver& driver, KeyHold hand, PlanDriver& other, int ticks) {
  World& world = copy_->world;
  world.RestoreState(started_);
  MatchState now = started_;
  PlanOutcome outcome;
  outcome.end = See(now, player);
  for (int t = 0; t < ticks; ++t) {
    TickCommands commands;
    commands.players[player] = hand.Press(driver.Keys(outcome.end));
    commands.players[1 - player] = other.Keys(See(now, 1 - player));
    copy_->tick.Run(commands, GameTick::Presentation::Silent);
    outcome.scored = world.score[player] != now.score[player];
    outcome.conceded = world.score[1 - player] != now.score[1 - player];
    // Leaving before the save keeps end at the last sighting before the goal; a touch on that
    // final tick is not counted.
    if (outcome.scored || outcome.conceded || !world.ball.visible) break;
    world.SaveState(now);
    const Sighting seen = See(now, player);
    // Until the next line replaces it, outcome.end is still the sighting before this tick, which
    // gives the ball's velocity before and after.
    outcome.touched = outcome.touched || HitBy(seen.own, seen.ball, outcome.end.ballVelocity, seen.ballVelocity);
    outcome.end = seen;
  }
  return outcome;
}

}  // namespace computer
