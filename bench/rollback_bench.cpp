// A rollback's cost in the busy position: the state restored, then 8 ticks run again silently, as an
// online match does when the other side's input for 8 ticks back proves mispredicted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>

#include "net/camera_framing.h"
#include "net/match_runner.h"
#include "scenarios.h"
#include "sim_match.h"

namespace {

// Restoring and running 8 ticks again must fit well inside one 25 ms tick: under 50 microseconds.
constexpr double kRollbackGoalUs = 50.0;
constexpr int kRerunTicks = 8;

// The simulator's match with the online session's framing and runner around it.
struct RollbackBench {
  RollbackBench() : match(std::set<sim::SoundFailure>{}) {
    match.SizeViewsWithoutWindows();
    match.Start(1, {});
    match.world.zoom = 1.0f;
    scenarios::BusyPosition(match.world);
    framing.emplace(&match.fieldView, net::StartFraming(match.world.zoom));
    tick.emplace(TickLinks{&match.world, &*framing, &match.sounds, {}, {}});
    runner.emplace(match.world, *tick, &*framing);
    runner->Save(busy);
  }
  sim::SimMatch match;
  std::optional<net::CameraFraming> framing;
  std::optional<GameTick> tick;
  std::optional<net::MatchRunner> runner;
  net::Snapshot busy;
};

// Both robots thrusting, turning and kicking, so every rerun tick has contacts to resolve.
TickCommands BusyKeys() {
  TickCommands record;
  record.players[0] = PlayerCommands{true, false, true, false, true};
  record.players[1] = PlayerCommands{true, false, false, true, true};
  return record;
}

void BM_Rollback_Busy_Restore8SilentTicks(benchmark::State& state) {
  RollbackBench bench;
  const TickCommands keys = BusyKeys();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    bench.runner->Restore(bench.busy);
    for (int i = 0; i < kRerunTicks; ++i) bench.runner->Run(keys, GameTick::Presentation::Silent);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["goal_us"] = kRollbackGoalUs;
}

}  // namespace

BENCHMARK(BM_Rollback_Busy_Restore8SilentTicks)->UseManualTime();
