// Speed of one simulation step and of one whole tick without drawing, at kick-off and in a busy position,
// beside the bare sphere-pair tests the busy step's contact searches amount to.
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "scene/sphere_set.h"
#include "scenarios.h"
#include "sim_match.h"

namespace {

using Arrange = void (*)(World&);

// The step in the busy position must stay under 5 microseconds.
constexpr double kBusyUpdateGoalUs = 5.0;
// Saving and restoring the busy position, as a rollback does before it runs ticks again.
constexpr double kSaveRestoreGoalUs = 2.0;

// The simulator's match: the same World, views, tick and fake sound the simulator runs.
struct BenchMatch {
  BenchMatch() : match(std::set<sim::SoundFailure>{}) {
    match.SizeViewsWithoutWindows();
    match.Start(1, {});
    match.world.zoom = 1.0f;  // past the opening zoom, as in most of a match
  }
  // Back to the position, outside the timing; the sound log would otherwise grow without end.
  void Rearrange(Arrange arrange) {
    arrange(match.world);
    match.player.events.clear();
  }
  sim::SimMatch match;
};

// The kick-off stands still without keys, so it is set up once.
void MeasureStill(benchmark::State& state, Arrange arrange, void (*run)(sim::SimMatch&)) {
  BenchMatch bench;
  bench.Rearrange(arrange);
  for (auto _ : state) run(bench.match);
}

// The busy position comes apart as it runs and is set up again before every measured step. The
// step is timed by hand with the steady clock (registered with UseManualTime): pausing the
// benchmark's own timer reads the process's CPU time, a system call that costs about as much as
// the step itself and lands partly inside the measurement.
void MeasureRearranged(benchmark::State& state, Arrange arrange, void (*run)(sim::SimMatch&)) {
  BenchMatch bench;
  for (auto _ : state) {
    bench.Rearrange(arrange);
    const auto start = std::chrono::steady_clock::now();
    run(bench.match);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void Step(sim::SimMatch& match) { match.world.Update(); }
void WholeTick(sim::SimMatch& match) { benchmark::DoNotOptimize(match.tick.Run(TickCommands{})); }

void BM_WorldUpdate_KickOff(benchmark::State& state) { MeasureStill(state, scenarios::KickOff, Step); }
void BM_WorldUpdate_Busy(benchmark::State& state) {
  MeasureRearranged(state, scenarios::BusyPosition, Step);
  state.counters["goal_us"] = kBusyUpdateGoalUs;
}
void BM_Tick_KickOff(benchmark::State& state) { MeasureStill(state, scenarios::KickOff, WholeTick); }
void BM_Tick_Busy(benchmark::State& state) { MeasureRearranged(state, scenarios::BusyPosition, WholeTick); }

// Every sphere pair the busy step's searches would visit in a plain double loop: robot against robot
// and the ball against each robot, and each the other way round too when it finds a contact (the step
// then asks for the reverse direction).
class BusyPairs {
 public:
  BusyPairs() {
    BenchMatch bench;
    bench.Rearrange(scenarios::BusyPosition);
    World& world = bench.match.world;
    world.robot1.Animate();
    world.robot1.GetWorldSpheres(robot1_);
    world.robot2.Animate();
    world.robot2.GetWorldSpheres(robot2_);
    world.ball.GetSpheres(ball_);
    Search(robot1_, robot2_);
    Search(ball_, robot1_);
    Search(ball_, robot2_);
  }
  std::vector<std::pair<Sphere, Sphere>> pairs;

 private:
  void Search(const SphereSet& a, const SphereSet& b) {
    Vec3 delta;
    float distance = 0.0f;
    AddPairs(a, b);
    if (a.FindContact(b, delta, distance)) AddPairs(b, a);
  }
  void AddPairs(const SphereSet& a, const SphereSet& b) {
    for (std::size_t j = 0; j < b.Size(); ++j) {
      for (std::size_t i = 0; i < a.Size(); ++i) pairs.push_back({a[i], b[j]});
    }
  }
  SphereSet robot1_;
  SphereSet robot2_;
  SphereSet ball_;
};

// The floor for the step's contact work: every pair tested exactly, with nothing skipped or kept.
void BM_SpherePairFloor_Busy(benchmark::State& state) {
  const BusyPairs busy;
  for (auto _ : state) {
    int touching = 0;
    for (const auto& [a, b] : busy.pairs) {
      Vec3 delta;
      float distance = 0.0f;
      touching += a.Intersects(b, delta, distance) ? 1 : 0;
      benchmark::DoNotOptimize(distance);
    }
    benchmark::DoNotOptimize(touching);
  }
  state.counters["pair_tests"] = static_cast<double>(busy.pairs.size());
}

void BM_SaveRestore_Busy(benchmark::State& state) {
  BenchMatch bench;
  bench.Rearrange(scenarios::BusyPosition);
  World& world = bench.match.world;
  MatchState saved;
  for (auto _ : state) {
    world.SaveState(saved);
    world.RestoreState(saved);
    benchmark::DoNotOptimize(saved);
  }
  state.counters["goal_us"] = kSaveRestoreGoalUs;
}

// The floor for saving and restoring: two plain copies of the state value.
void BM_StateCopyFloor_Busy(benchmark::State& state) {
  BenchMatch bench;
  bench.Rearrange(scenarios::BusyPosition);
  MatchState saved;
  bench.match.world.SaveState(saved);
  MatchState copy;
  for (auto _ : state) {
    copy = saved;
    benchmark::DoNotOptimize(copy);
    saved = copy;
    benchmark::DoNotOptimize(saved);
  }
}

void BM_StateHash_Busy(benchmark::State& state) {
  BenchMatch bench;
  bench.Rearrange(scenarios::BusyPosition);
  MatchState saved;
  bench.match.world.SaveState(saved);
  for (auto _ : state) benchmark::DoNotOptimize(saved.Hash());
}

BENCHMARK(BM_WorldUpdate_KickOff);
BENCHMARK(BM_WorldUpdate_Busy)->UseManualTime();
BENCHMARK(BM_SpherePairFloor_Busy);
BENCHMARK(BM_Tick_KickOff);
BENCHMARK(BM_Tick_Busy)->UseManualTime();
BENCHMARK(BM_SaveRestore_Busy);
BENCHMARK(BM_StateCopyFloor_Busy);
BENCHMARK(BM_StateHash_Busy);

}  // namespace

BENCHMARK_MAIN();
