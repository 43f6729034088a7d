// The computer player's cost per tick: deciding from a state, and reading the state from the world
// first as the game window does, in the busy position and over the ticks of a whole match, and the
// slowest single tick of a match.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "computer/computer_player.h"
#include "game/world.h"
#include "scenarios.h"
#include "sim_match.h"

namespace {

constexpr double kGoalUs = 50.0;        // on average a tick
constexpr double kWorstGoalUs = 2000.0;  // the slowest tick
constexpr int kMatchTicks = 6000;

// A match between two computers through the game's own tick, its state before every tick, with
// bombers flying from the start.
std::vector<MatchState> PlayedMatch() {
  sim::SimMatch match(std::set<sim::SoundFailure>{});
  match.SizeViewsWithoutWindows();
  match.Start(3, {});
  match.world.score[0] = 3;
  match.world.bomberCooldown = 0;
  computer::ComputerPlayer one(0, computer::Level::Hard, 1);
  computer::ComputerPlayer two(1, computer::Level::Normal, 2);
  std::vector<MatchState> states(kMatchTicks);
  for (MatchState& state : states) {
    match.world.SaveState(state);
    TickCommands commands;
    commands.players[0] = one.Decide(state);
    commands.players[1] = two.Decide(state);
    match.tick.Run(commands, GameTick::Presentation::Silent);
  }
  return states;
}

void BM_ComputerDecide_Busy(benchmark::State& state) {
  World world;
  scenarios::BusyPosition(world);
  MatchState match;
  world.SaveState(match);
  computer::ComputerPlayer player(1, computer::Level::Hard, 1);
  for (auto _ : state) benchmark::DoNotOptimize(player.Decide(match));
  state.counters["goal_us"] = kGoalUs;
}

// What the game adds to a tick: the world's state read into a kept value, then the decision.
void BM_ComputerReadAndDecide_Busy(benchmark::State& state) {
  World world;
  scenarios::BusyPosition(world);
  MatchState match;
  computer::ComputerPlayer player(1, computer::Level::Hard, 1);
  for (auto _ : state) {
    world.SaveState(match);
    benchmark::DoNotOptimize(player.Decide(match));
  }
  state.counters["goal_us"] = kGoalUs;
}

// Every level, as it weighs its plans on a copy of the match near the ball: the argument is the level.
void BM_ComputerDecide_WholeMatch(benchmark::State& state) {
  const std::vector<MatchState> states = PlayedMatch();
  computer::ComputerPlayer player(1, static_cast<computer::Level>(state.range(0)), 1);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.Decide(states[i]));
    i = (i + 1) % states.size();
  }
  state.counters["goal_us"] = kGoalUs;
}

// Each tick of the match timed by itself, every level deciding: the counter is the slowest of them.
void BM_ComputerDecide_WorstTick(benchmark::State& state) {
  const std::vector<MatchState> states = PlayedMatch();
  double worstUs = 0.0;
  for (auto _ : state) {
    for (computer::Level level : {computer::Level::Easy, computer::Level::Normal, computer::Level::Hard}) {
      computer::ComputerPlayer player(0, level, 1);
      for (const MatchState& match : states) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(player.Decide(match));
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        worstUs = std::max(worstUs, took.count());
      }
    }
  }
  state.counters["worst_us"] = worstUs;
  state.counters["goal_us"] = kWorstGoalUs;
}

}  // namespace

BENCHMARK(BM_ComputerDecide_Busy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputerReadAndDecide_Busy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputerDecide_WholeMatch)
    ->Unit(benchmark::kMicrosecond)
    ->Arg(static_cast<int>(computer::Level::Easy))
    ->Arg(static_cast<int>(computer::Level::Normal))
    ->Arg(static_cast<int>(computer::Level::Hard));
BENCHMARK(BM_ComputerDecide_WorstTick)->Unit(benchmark::kMillisecond)->Iterations(3);
