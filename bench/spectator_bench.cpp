// What one spectator's request costs the lobby: a room whose stream holds 30 minutes of play, asked
// at the live edge (the ticks of the last quarter second) and from the start (a window of a catch-up).
#include <benchmark/benchmark.h>

#include <string>

#include "lobby/lobby_server.h"

namespace {

constexpr std::uint32_t kTicks = 30 * 60 * 40;
constexpr net::LobbyAddress kHost{0x7F000001u, 40000};
constexpr net::LobbyAddress kSpectator{0x7F000002u, 40001};

net::RoomSecret Secret(std::uint8_t fill) {
  net::RoomSecret secret;
  secret.fill(fill);
  return secret;
}

net::LobbyMessage Ask(lobby::LobbyServer& server, const net::LobbyAddress& from, const net::LobbyMessage& request,
                      const lobby::LobbyClock& now) {
  net::LobbyMessage answer;
  net::DecodeLobby(server.Handle(from, net::EncodeLobby(request), now).value_or(""), answer);
  return answer;
}

void BM_SpectatorRequest(benchmark::State& state) {
  const lobby::LobbyClock now{1000, 0};
  lobby::LobbyServer server(lobby::LobbyConfig{}, [](const std::string&) {});
  const auto cookie = [&](const net::LobbyAddress& from) {
    return std::get<net::CookieGiven>(Ask(server, from, net::LobbyHello{}, now)).cookie;
  };
  const std::string code =
      std::get<net::RoomOpen>(Ask(server, kHost, net::CreateRoom{cookie(kHost), Secret(1), ""}, now)).code;
  Ask(server, kHost, net::StreamTerms{cookie(kHost), Secret(1), code, 1, 0, {}}, now);
  // Keys changing every 8 ticks, as a player's do.
  for (std::uint32_t first = 0; first < kTicks;) {
    net::StreamTicks ticks{cookie(kHost), Secret(1), code, first, false, {}};
    for (std::uint32_t t = first; t < kTicks && ticks.runs.size() < net::kMaxStreamRuns; ++t) {
      net::AppendTick(ticks.runs, t / 8 * 97 % 1024);
    }
    first += static_cast<std::uint32_t>(net::TicksIn(ticks.runs));
    Ask(server, kHost, ticks, now);
  }
  const std::uint32_t from = state.range(0) != 0 ? kTicks - 10 : 0;
  const std::string request = net::EncodeLobby(net::WatchRoom{cookie(kSpectator), Secret(9), code, false, from});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<std::string> answer = server.Handle(kSpectator, request, now);
    bytes += answer ? answer->size() : 0;
    benchmark::DoNotOptimize(answer);
  }
  state.counters["answer_bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpectatorRequest)->Arg(1)->Arg(0)->ArgNames({"live_edge"});

}  // namespace
