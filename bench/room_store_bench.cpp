// What one room step costs the lobby's loop in each store: the host's wait (the step every waiting host
// sends once a second), the keep-alives those waits send on, a room's whole life (open, find, seat,
// leave), a page of the public list, and a room opened and joined through the lobby as the players ask
// for it. The Redis cases need a
// redis-server on loopback at GB_REDIS_PORT, and say so when there is none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "lobby/lobby_server.h"
#include "lobby/memory_room_store.h"
#include "lobby/redis_room_store.h"

namespace {

constexpr int kRooms = 1000;
constexpr std::size_t kNoLimit = std::size_t{1} << 30;

std::string CodeOf(int room) {
  std::string code = "AAAAAA";
  for (std::size_t place = 0; place < code.size(); ++place, room /= 20) code[place] = static_cast<char>('A' + room % 20);
  return code;
}

net::RoomSecret SecretOf(int room, std::uint8_t kind) {
  net::RoomSecret secret{};
  secret[0] = kind;
  secret[1] = static_cast<std::uint8_t>(room);
  secret[2] = static_cast<std::uint8_t>(room >> 8);
  secret[3] = static_cast<std::uint8_t>(room >> 16);
  return secret;
}

lobby::RoomSeat SeatOf(int room, std::uint8_t kind) {
  return lobby::RoomSeat{SecretOf(room, kind), {0x7F000001u + static_cast<std::uint32_t>(room), 40000}, "blob"};
}

// The store of the benchmark's kind, empty; null (and the benchmark skipped) for Redis without a server.
std::unique_ptr<lobby::RoomStore> StoreFor(benchmark::State& state, const std::string& run) {
  if (state.range(0) == 0) return std::make_unique<lobby::MemoryRoomStore>();
  const char* port = std::getenv("GB_REDIS_PORT");
  if (!port) {
    state.SkipWithError("no Redis: start redis-server on loopback and give its port in GB_REDIS_PORT");
    return nullptr;
  }
  lobby::RedisStoreSettings settings;
  settings.host = "127.0.0.1";
  settings.port = static_cast<std::uint16_t>(std::atoi(port));
  settings.keyPrefix = "bench:" + run + ":" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ":";
  auto store = std::make_unique<lobby::RedisRoomStore>(settings, [&state](const std::string& line) {
    state.SkipWithError(line.c_str());
  });
  return store;
}

bool OpenRoom(lobby::RoomStore& store, int room) {
  lobby::NewRoom made{SeatOf(room, 1), {}, {CodeOf(room)}, kNoLimit, kNoLimit};
  return store.Open(made, 0).status == lobby::StoreStatus::Done;
}

// A host's wait; "moved" asks from a new port each time, which Redis must hear of at once, as a room's
// first wait does, while an unchanged room's wait is answered by the lobby itself.
void BM_RoomStoreAwait(benchmark::State& state) {
  const std::unique_ptr<lobby::RoomStore> store = StoreFor(state, "await");
  if (!store) return;
  for (int room = 0; room < kRooms; ++room) {
    if (!OpenRoom(*store, room)) return state.SkipWithError("a room did not open");
  }
  const bool moved = state.range(1) != 0;
  int room = 0;
  std::uint16_t port = 0;
  for (auto _ : state) {
    lobby::RoomSeat host = SeatOf(room, 1);
    if (moved) host.address.port = ++port;
    benchmark::DoNotOptimize(store->Await(CodeOf(room), host, 0));
    room = (room + 1) % kRooms;
  }
}
BENCHMARK(BM_RoomStoreAwait)->ArgNames({"redis", "moved"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Every room's host waits once and then the time between two keep-alives passes, in which the store
// sends the keep-alives due, pipelined a slice at a time: the cost per waiting host per keep-alive.
void BM_RoomStoreKeepAlives(benchmark::State& state) {
  const std::unique_ptr<lobby::RoomStore> store = StoreFor(state, "keep-alive");
  if (!store) return;
  for (int room = 0; room < kRooms; ++room) {
    if (!OpenRoom(*store, room)) return state.SkipWithError("a room did not open");
  }
  std::uint64_t nowMs = 0;
  for (auto _ : state) {
    for (int room = 0; room < kRooms; ++room) benchmark::DoNotOptimize(store->Await(CodeOf(room), SeatOf(room, 1), nowMs));
    for (const std::uint64_t endMs = nowMs + 5000; nowMs < endMs; nowMs += 20) store->Expire(nowMs);
  }
  state.SetItemsProcessed(state.iterations() * kRooms);
}
BENCHMARK(BM_RoomStoreKeepAlives)->ArgName("redis")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RoomStoreRoomLife(benchmark::State& state) {
  const std::unique_ptr<lobby::RoomStore> store = StoreFor(state, "life");
  if (!store) return;
  int room = 0;
  for (auto _ : state) {
    const std::string code = CodeOf(room);
    if (!OpenRoom(*store, room)) return state.SkipWithError("a room did not open");
    benchmark::DoNotOptimize(store->Find(code, 0));
    benchmark::DoNotOptimize(store->Seat(code, SeatOf(room, 2), 0));
    store->Leave(code, SecretOf(room, 1), 0);
    room = (room + 1) % (kRooms * 1000);
  }
}
BENCHMARK(BM_RoomStoreRoomLife)->ArgName("redis")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// With every room listed, one page of the public list after another, as the "Play online..." dialogs
// ask for them.
void BM_RoomStorePublicListPage(benchmark::State& state) {
  const std::unique_ptr<lobby::RoomStore> store = StoreFor(state, "list");
  if (!store) return;
  for (int room = 0; room < kRooms; ++room) {
    const net::PublicRoom listing{CodeOf(room), "room " + std::to_string(room), net::RoomStage::Waiting, 0, 0, 0};
    if (!OpenRoom(*store, room) || store->Publish(listing, kNoLimit, 0) != lobby::StoreStatus::Done) {
      return state.SkipWithError("a room was not listed");
    }
  }
  const std::uint16_t pages = static_cast<std::uint16_t>(kRooms / net::kPublicRoomsPerPage);
  std::uint16_t page = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->Listed(page, 0));
    page = static_cast<std::uint16_t>((page + 1) % pages);
  }
}
BENCHMARK(BM_RoomStorePublicListPage)->ArgName("redis")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A host opens a room and a joiner joins it by its code, each from an address of its own and greeted
// once: the two requests as the lobby answers them, with the store's steps they take.
void BM_RoomStoreLobbyOpensAndJoins(benchmark::State& state) {
  std::unique_ptr<lobby::RoomStore> store = StoreFor(state, "lobby");
  if (!store) return;
  lobby::LobbyConfig config;
  config.limits.maxRooms = kNoLimit;
  lobby::LobbyServer server(config, [](const std::string&) {}, std::move(store));
  const lobby::LobbyClock now{1000, 1767222000};
  const auto ask = [&](const net::LobbyAddress& from, const net::LobbyMessage& request) {
    net::LobbyMessage answer;
    net::DecodeLobby(server.Handle(from, net::EncodeLobby(request), now).value_or(""), answer);
    return answer;
  };
  const auto greet = [&](const net::LobbyAddress& from) {
    const net::LobbyMessage given = ask(from, net::LobbyHello{});
    return std::holds_alternative<net::CookieGiven>(given) ? std::get<net::CookieGiven>(given).cookie
                                                           : net::LobbyCookie{};
  };
  int room = 0;
  for (auto _ : state) {
    const net::LobbyAddress host{0x0A000000u + static_cast<std::uint32_t>(room), 40000};
    const net::LobbyAddress joiner{0x0B000000u + static_cast<std::uint32_t>(room), 40000};
    const net::LobbyMessage opened = ask(host, net::CreateRoom{greet(host), SecretOf(room, 1), "host-blob"});
    const auto* open = std::get_if<net::RoomOpen>(&opened);
    if (!open) return state.SkipWithError("a room did not open");
    const net::LobbyMessage joined = ask(joiner, net::JoinRoom{greet(joiner), SecretOf(room, 2), open->code, "blob"});
    if (!std::holds_alternative<net::Paired>(joined)) return state.SkipWithError("a room was not joined");
    ++room;
  }
}
BENCHMARK(BM_RoomStoreLobbyOpensAndJoins)->ArgName("redis")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
