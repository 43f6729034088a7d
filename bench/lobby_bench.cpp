// The lobby's answer to one datagram with many rooms held: a waiting host's keep-alive, the request
// that dominates (one a second from every host), and a room opened from a new address (its hello and
// its request). The range is the rooms held; every hand-over is at its largest.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "lobby/lobby_server.h"
#include "net/lobby_message.h"

namespace {

constexpr std::size_t kHostsPerAddress = 5;  // the lobby's burst of rooms for one address
constexpr std::size_t kOpenedInTheBench = 20000;

class HeldRooms {
 public:
  explicit HeldRooms(std::size_t rooms) : server_(Config(rooms), [](const std::string&) {}) {
    for (std::size_t i = 0; i < rooms; ++i) {
      const net::LobbyAddress from = Address(i);
      const net::LobbyCookie cookie = Greet(from);
      const net::RoomSecret secret = Secret(i);
      net::LobbyMessage answer;
      if (!net::DecodeLobby(Answer(from, net::EncodeLobby(net::CreateRoom{cookie, secret, Blob()})), answer)) break;
      if (const auto* open = std::get_if<net::RoomOpen>(&answer)) {
        keepAlives_.emplace_back(from, net::EncodeLobby(net::AwaitPeer{cookie, secret, open->code}));
      }
    }
  }

  std::string Answer(const net::LobbyAddress& from, const std::string& bytes) {
    return server_.Handle(from, bytes, now_).value_or("");
  }
  net::LobbyCookie Greet(const net::LobbyAddress& from) {
    net::LobbyMessage answer;
    net::DecodeLobby(Answer(from, net::EncodeLobby(net::LobbyHello{})), answer);
    const auto* given = std::get_if<net::CookieGiven>(&answer);
    return given ? given->cookie : net::LobbyCookie{};
  }
  static net::LobbyAddress Address(std::size_t host) {
    return {0x7F010001u + static_cast<std::uint32_t>(host / kHostsPerAddress),
            static_cast<std::uint16_t>(40000 + host % kHostsPerAddress)};
  }
  static net::RoomSecret Secret(std::size_t host) {
    net::RoomSecret secret{};
    for (std::size_t b = 0; b < 8; ++b) secret[b] = static_cast<std::uint8_t>(host >> (8 * b));
    secret[15] = 0xA5;
    return secret;
  }
  static std::string Blob() { return std::string(net::kMaxPeerBlob, 'b'); }
  const std::vector<std::pair<net::LobbyAddress, std::string>>& KeepAlives() const { return keepAlives_; }

 private:
  static lobby::LobbyConfig Config(std::size_t rooms) {
    lobby::LobbyConfig config;
    config.limits.maxRooms = rooms + kOpenedInTheBench;
    config.limits.maxAddresses = (rooms + kOpenedInTheBench) / kHostsPerAddress + 1;
    return config;
  }

  lobby::LobbyServer server_;
  lobby::LobbyClock now_{1000, 1800000000};
  std::vector<std::pair<net::LobbyAddress, std::string>> keepAlives_;
};

void BM_LobbyKeepAlive(benchmark::State& state) {
  HeldRooms rooms(static_cast<std::size_t>(state.range(0)));
  const auto& keepAlives = rooms.KeepAlives();
  if (keepAlives.size() != static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the rooms were not all opened");
    return;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& [from, bytes] = keepAlives[next++ % keepAlives.size()];
    benchmark::DoNotOptimize(rooms.Answer(from, bytes));
  }
}
BENCHMARK(BM_LobbyKeepAlive)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_LobbyOpenRoom(benchmark::State& state) {
  const auto held = static_cast<std::size_t>(state.range(0));
  HeldRooms rooms(held);
  std::size_t host = held;
  const std::string blob = HeldRooms::Blob();
  for (auto _ : state) {
    const net::LobbyAddress from = HeldRooms::Address(host);
    const net::LobbyCookie cookie = rooms.Greet(from);
    benchmark::DoNotOptimize(rooms.Answer(from, net::EncodeLobby(net::CreateRoom{cookie, HeldRooms::Secret(host), blob})));
    ++host;
  }
}
// A fixed count, so every room opened in the bench fits under the lobby's bound.
BENCHMARK(BM_LobbyOpenRoom)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(kOpenedInTheBench);

}  // namespace
