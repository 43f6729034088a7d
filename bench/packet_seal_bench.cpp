// What sealing costs a datagram: one side seals it and the other opens it, at the sizes the match
// sends (a keys packet of a few dozen bytes, a catch-up packet near ENet's largest).
#include <benchmark/benchmark.h>

#include <string>

#include "net/packet_seal.h"

namespace {

void BM_SealAndOpen(benchmark::State& state) {
  const net::MatchKey key{9, 8, 7};
  net::PacketSeal host(key, net::Side::Host);
  net::PacketSeal joiner(key, net::Side::Joiner);
  const std::string datagram(static_cast<std::size_t>(state.range(0)), 'k');
  std::string opened;
  for (auto _ : state) {
    const bool ok = joiner.Open(host.Seal(datagram), opened);
    benchmark::DoNotOptimize(ok);
  }
  if (joiner.Refused().Total() != 0) state.SkipWithError("a sealed datagram did not open");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SealAndOpen)->Arg(64)->Arg(400)->Arg(1200);

// What a forged datagram costs the side that refuses it: its tag checked, nothing else.
void BM_RefuseForged(benchmark::State& state) {
  const net::MatchKey key{9, 8, 7};
  net::PacketSeal joiner(key, net::Side::Joiner);
  const std::string forged(64 + net::PacketSeal::kOverhead, 'f');
  std::string opened;
  for (auto _ : state) benchmark::DoNotOptimize(joiner.Open(forged, opened));
}
BENCHMARK(BM_RefuseForged);

}  // namespace
