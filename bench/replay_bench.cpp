// What recording costs the tick: 40 ticks recorded, the last of which writes its block to the file,
// beside the same 40 ticks recorded in memory only.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "replay/replay_recorder.h"

namespace {

// The tick that writes a block must stay far inside one 25 ms tick: under 0.1 ms for the 40 ticks.
constexpr double kBlockGoalUs = 100.0;

// Keys that change every few ticks, so a block holds many runs, as a busy match's does.
TickCommands KeysAt(int tick) {
  TickCommands record;
  record.players[0] = PlayerCommands{tick % 7 < 4, false, tick % 5 < 2, tick % 11 < 3, tick % 13 == 0};
  record.players[1] = PlayerCommands{tick % 3 == 0, tick % 9 < 2, false, tick % 6 < 3, tick % 17 == 0};
  return record;
}

void RecordBlocks(benchmark::State& state, bool onDisk) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gridbrawl-bench-" + std::to_string(getpid()) + ".gbr")).string();
  replay::ReplayRecorder recorder(1, {});
  std::string error;
  if (onDisk && !recorder.WriteAsItGoes(path, error)) state.SkipWithError(error.c_str());
  int tick = 0;
  for (auto _ : state) {
    for (int i = 0; i < replay::kHashInterval; ++i, ++tick) recorder.Record(KeysAt(tick), static_cast<std::uint64_t>(tick));
  }
  recorder.Discard();
  state.counters["goal_us"] = kBlockGoalUs;
}

void BM_Recorder_40TicksWithTheBlockWritten(benchmark::State& state) { RecordBlocks(state, true); }
void BM_Recorder_40TicksInMemoryOnly(benchmark::State& state) { RecordBlocks(state, false); }

// The recorder keeps every tick in memory, as a match does: 20,000 blocks are some 5.5 hours of play.
constexpr int kBlocks = 20000;

}  // namespace

BENCHMARK(BM_Recorder_40TicksWithTheBlockWritten)->Unit(benchmark::kMicrosecond)->Iterations(kBlocks);
BENCHMARK(BM_Recorder_40TicksInMemoryOnly)->Unit(benchmark::kMicrosecond)->Iterations(kBlocks);
