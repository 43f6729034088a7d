// What the session log costs a tick: the rollback loop's tick with the other side's keys three ticks
// late and changing every seven, so it rolls back often, without a log and with one. The lines go to
// the file outside the timing, where the session's poll writes them.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "game/game_tick.h"
#include "game/world.h"
#include "net/match_runner.h"
#include "net/rollback_session.h"
#include "net/session_log.h"

namespace {

constexpr int kRemoteLag = 3;

PlayerCommands KeysAt(int tick) {
  const int phase = tick / 7;
  return PlayerCommands{phase % 2 == 0, false, phase % 3 == 0, phase % 3 == 1, phase % 5 == 0};
}

void BM_RollbackTick(benchmark::State& state) {
  const bool logged = state.range(0) != 0;
  World world;
  world.random.Seed(1);
  GameTick tick{TickLinks{&world, nullptr, nullptr, {}, {}}};
  net::MatchRunner runner(world, tick, nullptr);
  net::RollbackSession session(runner, net::Side::Host, 0, nullptr);
  std::string path = "/tmp/gridbrawl-bench-log-XXXXXX";
  const int fd = mkstemp(path.data());
  std::unique_ptr<net::SessionLog> log;
  if (logged && fd >= 0) {
    log = std::make_unique<net::SessionLog>(path, "host", std::cerr);
    session.SetLog(log.get());
  }
  net::SideInput local;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int remote = session.CurrentTick() - kRemoteLag;
    if (remote >= 0) session.ReceiveKeys(remote, KeysAt(remote), 0);
    local.keys = KeysAt(session.NextLocalTick() + 1);
    session.RunTick(local);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (log) log->Write();
  }
  state.counters["deepest_rollback"] = session.Depths().Max();
  log.reset();
  if (fd >= 0) {
    close(fd);
    unlink(path.c_str());
  }
}

}  // namespace

BENCHMARK(BM_RollbackTick)->ArgName("logged")->Arg(0)->Arg(1)->UseManualTime();
