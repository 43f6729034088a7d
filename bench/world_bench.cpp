// Speed of one simulation step and of one whole tick without drawing, at kick-off and in a busy position.
#include <benchmark/benchmark.h>

#include "game/random.h"
#include "scenarios.h"
#include "sim_match.h"

namespace {

using Arrange = void (*)(World&);

// The simulator's match: the same World, views, tick and fake sound the simulator runs.
struct BenchMatch {
  BenchMatch() : match(std::set<sim::SoundFailure>{}) {
    SeedRandom(1);
    match.SizeViewsWithoutWindows();
    match.Start({});
    match.world.zoom = 1.0f;  // past the opening zoom, as in most of a match
  }
  // Back to the position, outside the timing; the sound log would otherwise grow without end.
  void Rearrange(Arrange arrange) {
    arrange(match.world);
    match.player.events.clear();
  }
  sim::SimMatch match;
};

// The kick-off stands still without keys, so it is set up once; the busy position comes apart as it
// runs and is set up again before every measured step (the pause around it costs about a microsecond).
void Measure(benchmark::State& state, Arrange arrange, bool holdsStill, void (*run)(sim::SimMatch&)) {
  BenchMatch bench;
  bench.Rearrange(arrange);
  for (auto _ : state) {
    if (!holdsStill) {
      state.PauseTiming();
      bench.Rearrange(arrange);
      state.ResumeTiming();
    }
    run(bench.match);
  }
}

void Step(sim::SimMatch& match) { match.world.Update(); }
void WholeTick(sim::SimMatch& match) { benchmark::DoNotOptimize(match.tick.Run()); }

void BM_WorldUpdate_KickOff(benchmark::State& state) { Measure(state, scenarios::KickOff, true, Step); }
void BM_WorldUpdate_Busy(benchmark::State& state) { Measure(state, scenarios::BusyPosition, false, Step); }
void BM_Tick_KickOff(benchmark::State& state) { Measure(state, scenarios::KickOff, true, WholeTick); }
void BM_Tick_Busy(benchmark::State& state) { Measure(state, scenarios::BusyPosition, false, WholeTick); }

BENCHMARK(BM_WorldUpdate_KickOff);
BENCHMARK(BM_WorldUpdate_Busy);
BENCHMARK(BM_Tick_KickOff);
BENCHMARK(BM_Tick_Busy);

}  // namespace

BENCHMARK_MAIN();
