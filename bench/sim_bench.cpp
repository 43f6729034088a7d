// The simulator's speed over a whole match of random play, without rendering.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "sim_app.h"

namespace {

constexpr double kGoalTicksPerSecond = 100000.0;
// Ten minutes of play at 25 ms a tick.
constexpr int kMatchTicks = 24000;

// Both players holding random keys for a few ticks at a time, the same script on every run.
std::string RandomPlayScript(int ticks) {
  static const char* const kKeys[] = {"W", "S", "A", "D", "LCTRL", "UP", "DOWN", "LEFT", "RIGHT", "RCTRL"};
  std::mt19937 generator(8);
  std::uniform_int_distribution<int> span(5, 40);
  std::uniform_int_distribution<int> coin(0, 1);
  std::ostringstream script;
  for (int from = 0; from < ticks;) {
    const int to = from + span(generator);
    std::string held;
    for (const char* key : kKeys) {
      if (coin(generator) == 1) held += std::string(" ") + key;
    }
    // A span with no key held needs no line.
    if (!held.empty()) script << from << "-" << to - 1 << held << "\n";
    from = to;
  }
  return script.str();
}

void BM_SimulatorMatch(benchmark::State& state) {
  const std::string script = RandomPlayScript(kMatchTicks);
  const std::string ticks = std::to_string(kMatchTicks);
  const char* const argv[] = {"gridbrawl-sim", "--ticks", ticks.c_str(), "--seed", "1", "--script", "-"};
  for (auto _ : state) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    if (sim::RunSimulator(static_cast<int>(std::size(argv)), argv, in, out, err) != 0) {
      state.SkipWithError(err.str().c_str());
      return;
    }
  }
  state.counters["ticks_per_s"] =
      benchmark::Counter(static_cast<double>(kMatchTicks), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["goal_ticks_per_s"] = kGoalTicksPerSecond;
}

BENCHMARK(BM_SimulatorMatch)->Unit(benchmark::kMillisecond);

}  // namespace
