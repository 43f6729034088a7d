// gridbrawl-spectator-load: rooms whose hosts stream a match at the game's pace, each watched by
// spectators, all on loopback against one lobby; reports what a spectator costs in bytes and the
// lobby's CPU while they watch. Not a test: bench/spectator_load.sh runs it and prints the figures.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/number_parse.h"
#include "net/lobby_client.h"
#include "net/room_code.h"
#include "net/stream_feed.h"
#include "net/watch_client.h"
#include "platform/net/lobby_link.h"
#include "platform/net/udp_socket.h"

namespace {

// Opens rooms on a lobby and streams an invented match into each, while spectators pull the same
// match back out, all in one thread. OpenRoom gets a code from the lobby and prepares the feed.
// The main loop then adds one record to each room per frame and calls Pump for hosts first and
// spectators second. RecordAt computes a record from its tick number alone, so what a spectator
// received can be checked at the end without keeping a copy. Traffic and CPU figures cover only
// the time after the warm-up.
constexpr std::uint64_t kFrameMs = 25;
// 20 bytes of IPv4 header without options and 8 of UDP header, added to each counted datagram.
constexpr std::size_t kUdpIpHeaderBytes = 28;
// Spectators on one loopback address: under the lobby's own limit for one address.
constexpr int kSpectatorsPerAddress = 16;

// A pid of 0 means that process's CPU time is not read, and its figure stays 0.
struct Settings {
  net::LobbyAddress lobby{0x7F000001u, net::kDefaultLobbyPort};
  int rooms = 10;
  int spectators = 10;  // a room
  int seconds = 20;
  int prefill = 0;      // ticks each room's stream holds before the spectators come
  int lobbyPid = 0;
  // The spectators' lobby, when it is not the hosts' (lobbies sharing one Redis).
  std::optional<std::uint16_t> watchPort;
  int watchPid = 0;
};

// Builds 127.block.x.y with x and y both from 1 to 250, so neither is ever 0 or 255 for an index
// below 62,500. Loopback(3, 251) is 127.3.2.2. Hosts use block 2 and spectators block 3, which
// keeps their addresses apart.
std::uint32_t Loopback(int block, int index) {
  return 0x7F000000u | static_cast<std::uint32_t>(block) << 16 | static_cast<std::uint32_t>(1 + index / 250) << 8 |
         static_cast<std::uint32_t>(1 + index % 250);
}

// Returns null after printing the reason; callers must test the result before using it.
std::unique_ptr<platform::UdpSocket> Socket(std::uint32_t ip) {
  std::string error;
  std::unique_ptr<platform::UdpSocket> socket = platform::UdpSocket::Bind(ip, 0, error);
  if (!socket) std::fprintf(stderr, "gridbrawl-spectator-load: %s\n", error.c_str());
  return socket;
}

// A record whose keys change every 8 ticks, as a player's do.
TickCommands RecordAt(int tick) {
  TickCommands record;
  // Ticks 0 to 7 give 0 and ticks 8 to 15 give 97, which splits into 1 for player 1 (the low five
  // bits) and 3 for player 2 (the high five).
  const unsigned bits = static_cast<unsigned>(tick / 8 * 97 % 1024);
  record.players[0] = CommandsFromBits(bits & 0x1F);
  record.players[1] = CommandsFromBits(bits >> 5);
  return record;
}

// ticks counts the records added to feed and is also the number of the next one, so the two must
// advance together. Spectators are measured against it.
struct Room {
  std::unique_ptr<platform::UdpSocket> socket;
  std::optional<net::StreamFeed> feed;
  std::string code;
  int ticks = 0;
};

// room points into main's vector of rooms, which must not be resized while spectators exist.
struct Spectator {
  std::unique_ptr<platform::UdpSocket> socket;
  std::optional<net::WatchClient> client;
  const Room* room = nullptr;
};

struct Traffic {
  std::uint64_t sent = 0;
  std::uint64_t received = 0;
};

double LobbyCpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field of the stat line is the program name in parentheses and may itself hold
  // spaces or parentheses. Reading starts after the last ')' and the space behind it, at field 3.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0.0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    // Fields 14 and 15 are the user and system time in clock ticks. At 100 ticks a second, a sum
    // of 250 is 2.5 seconds.
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Blocks until the lobby has answered or the client gives up, so rooms are opened one after
// another. Returns false once the reason has been printed.
bool OpenRoom(const Settings& settings, int index, Room& room) {
  room.socket = Socket(Loopback(2, index));
  if (!room.socket) return false;
  net::RoomSecret secret;
  net::DrawRoomSecret(secret);
  net::LobbyClient client = net::LobbyClient::ToHost("the lobby", secret, net::DirectBlob(1), platform::LobbyClockMs());
  while (client.GetState() == net::LobbyClient::State::Asking) {
    if (const auto due = client.Due(platform::LobbyClockMs())) room.socket->SendTo(settings.lobby, *due);
    net::LobbyAddress from;
    std::string bytes;
    if (room.socket->Receive(from, bytes, 50)) client.Receive(bytes, platform::LobbyClockMs());
  }
  if (client.GetState() == net::LobbyClient::State::Failed) {
    std::fprintf(stderr, "gridbrawl-spectator-load: room %d: %s\n", index, client.Error().c_str());
    return false;
  }
  room.code = client.Code();
  // The feed must carry the secret the room was opened with.
  room.feed.emplace(secret, room.code, 1, 0, std::vector<std::string>{});
  // Prefilled records only enter the feed here; Pump sends them once the frames start. Since
  // room.ticks moves along, the first live record follows on without a gap.
  for (; room.ticks < settings.prefill; ++room.ticks) room.feed->Add(RecordAt(room.ticks));
  return true;
}

// What is due goes out and what came is taken, for a host or a spectator.
template <typename Client>
void Pump(platform::UdpSocket& socket, const net::LobbyAddress& lobby, Client& client, Traffic* traffic) {
  const std::uint64_t now = platform::LobbyClockMs();
  for (const std::string& datagram : client.Due(now)) {
    socket.SendTo(lobby, datagram);
    if (traffic) traffic->sent += datagram.size() + kUdpIpHeaderBytes;
  }
  net::LobbyAddress from;
  std::string bytes;
  while (socket.Receive(from, bytes, 0)) {
    // The two client types differ in whether Receive takes the time. The test is made at compile
    // time, so the call that does not fit is never instantiated.
    if constexpr (requires { client.Receive(bytes, now); }) {
      client.Receive(bytes, platform::LobbyClockMs());
    } else {
      client.Receive(bytes);
    }
    if (traffic) traffic->received += bytes.size() + kUdpIpHeaderBytes;
  }
}

// Takes the arguments as pairs of name and value. An unknown name or a value that is no number
// makes it return false.
bool ReadSettings(int argc, char** argv, Settings& out) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    int number = 0;
    if (name == "--lobby-port" && ParseInt(value, number)) {
      out.lobby.port = static_cast<std::uint16_t>(number);
    } else if (name == "--watch-port" && ParseInt(value, number)) {
      out.watchPort = static_cast<std::uint16_t>(number);
    } else if (ParseInt(value, number) && number >= 0) {
      if (name == "--rooms") out.rooms = number;
      else if (name == "--spectators") out.spectators = number;
      else if (name == "--seconds") out.seconds = number;
      else if (name == "--prefill") out.prefill = number;
      else if (name == "--lobby-pid") out.lobbyPid = number;
      else if (name == "--watch-pid") out.watchPid = number;
      else return false;
    } else {
      return false;
    }
  }
  // The upper limit is the number of distinct addresses Loopback can give within one block.
  return out.rooms > 0 && out.rooms <= 250 * 250;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!ReadSettings(argc, argv, settings)) {
    std::fputs("usage: gridbrawl-spectator-load --lobby-port PORT [--rooms N] [--spectators N a room] "
               "[--seconds N] [--prefill TICKS] [--lobby-pid PID] [--watch-port PORT --watch-pid PID]\n", stderr);
    return 2;
  }
  std::vector<Room> rooms(static_cast<std::size_t>(settings.rooms));
  for (int i = 0; i < settings.rooms; ++i) {
    if (!OpenRoom(settings, i, rooms[static_cast<std::size_t>(i)])) return 1;
  }
  for (const Room& room : rooms) std::printf("room %s\n", net::ShowRoomCode(room.code).c_str());
  std::fflush(stdout);
  std::vector<Spectator> spectators;
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    for (int s = 0; s < settings.spectators; ++s) {
      // Counts across all rooms, so 16 spectators in a row share an address whichever room they
      // watch. With 100 spectators the last index is 99, and 99 / 16 = 6 gives 127.3.1.7.
      const int index = static_cast<int>(spectators.size());
      Spectator spectator{Socket(Loopback(3, index / kSpectatorsPerAddress)), std::nullopt, &rooms[r]};
      if (!spectator.socket) return 1;
      net::RoomSecret secret;
      net::DrawRoomSecret(secret);
      spectator.client.emplace("the lobby", secret, rooms[r].code, platform::LobbyClockMs());
      spectators.push_back(std::move(spectator));
    }
  }
  Traffic traffic;
  const std::uint64_t warmUpMs = 5000;
  const std::uint64_t startMs = platform::LobbyClockMs();
  const net::LobbyAddress watched{settings.lobby.ip, settings.watchPort.value_or(settings.lobby.port)};
  double cpuAtStart = 0.0;
  double watchCpuAtStart = 0.0;
  bool measuring = false;
  std::uint64_t frameMs = startMs;
  // Runs on frame time, not on the clock: 20 seconds and the warm-up make 25,000 / 25 = 1,000
  // frames, of which the first 200 are not measured.
  while (frameMs - startMs < warmUpMs + static_cast<std::uint64_t>(settings.seconds) * 1000) {
    if (!measuring && frameMs - startMs >= warmUpMs) {
      measuring = true;
      // Drops the bytes of joining and catching up during the warm-up; the CPU readings taken here
      // are subtracted at the end for the same reason.
      traffic = {};
      if (settings.lobbyPid) cpuAtStart = LobbyCpuSeconds(settings.lobbyPid);
      if (settings.watchPid) watchCpuAtStart = LobbyCpuSeconds(settings.watchPid);
      std::printf("measuring\n");
      std::fflush(stdout);
    }
    for (Room& room : rooms) {
      room.feed->Add(RecordAt(room.ticks++));
      Pump(*room.socket, settings.lobby, *room.feed, nullptr);
    }
    for (Spectator& spectator : spectators) Pump(*spectator.socket, watched, *spectator.client, &traffic);
    frameMs += kFrameMs;
    const std::uint64_t now = platform::LobbyClockMs();
    // frameMs advances by a fixed step, so after a late frame the next ones run without sleeping
    // until the pace is regained. The comparison also keeps the unsigned subtraction from wrapping
    // into an enormous sleep.
    if (frameMs > now) std::this_thread::sleep_for(std::chrono::milliseconds(frameMs - now));
  }
  const double cpu = settings.lobbyPid ? LobbyCpuSeconds(settings.lobbyPid) - cpuAtStart : 0.0;
  const double watchCpu = settings.watchPid ? LobbyCpuSeconds(settings.watchPid) - watchCpuAtStart : 0.0;
  int failed = 0;
  int wrong = 0;
  std::vector<int> behind;
  for (const Spectator& spectator : spectators) {
    if (spectator.client->GetState() != net::WatchClient::State::Watching) {
      // Only the first failure is printed; the rest are just counted.
      if (failed++ == 0) std::fprintf(stderr, "gridbrawl-spectator-load: a spectator: %s\n", spectator.client->Error().c_str());
      continue;
    }
    const std::vector<TickCommands>& ticks = spectator.client->Ticks();
    for (std::size_t t = 0; t < ticks.size(); ++t) {
      // A spectator's list is compared from tick 0 and counts as wrong at most once, however many
      // ticks differ.
      if (!(ticks[t] == RecordAt(static_cast<int>(t)))) {
        ++wrong;
        break;
      }
    }
    // A room at tick 1,000 and a spectator holding 960 make 40 ticks, one second of play.
    behind.push_back(spectator.room->ticks - static_cast<int>(ticks.size()));
  }
  std::sort(behind.begin(), behind.end());
  const double seconds = settings.seconds;
  // At least 1, so a run with no spectators does not divide by zero.
  const double count = std::max<double>(1.0, static_cast<double>(spectators.size()));
  // For example, 2 CPU seconds over a 20-second run are 10 % of a core; with 100 spectators that
  // scales to 100 % per 1,000.
  std::printf("spectators %zu in %d rooms for %d s: per spectator %.0f bytes/s down, %.0f bytes/s up (with UDP/IP "
              "headers); lobby CPU %.1f %% of a core, %.1f %% per 1,000 spectators; median %d ticks behind the "
              "host; %d not watching, %d with a wrong tick\n",
              spectators.size(), settings.rooms, settings.seconds, traffic.received / count / seconds,
              traffic.sent / count / seconds, 100.0 * cpu / seconds,
              100.0 * cpu / seconds * 1000.0 / count,
              behind.empty() ? 0 : behind[behind.size() / 2], failed, wrong);
  if (settings.watchPid) {
    std::printf("the spectators' lobby: CPU %.1f %% of a core, %.1f %% per 1,000 spectators\n",
                100.0 * watchCpu / seconds, 100.0 * watchCpu / seconds * 1000.0 / count);
  }
  return failed == 0 && wrong == 0 ? 0 : 1;
}
