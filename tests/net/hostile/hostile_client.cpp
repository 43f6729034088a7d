// A client that does to a waiting host what no player's game would, for the online tests: greets as
// another version or protocol, connects and says nothing, repeats one packet for ever, or floods the host
// with connections from one address. It says what the host did and exits 0 when that was the sound thing.
//   hostile_client version|protocol|silent|repeat|flood HOST:PORT [FROM-ADDRESS]
#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/version.h"
#include "net/packet.h"
#include "replay/replay_file.h"

namespace {

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

struct Target {
  ENetAddress host{};
  ENetAddress from{};
};

bool ParseTarget(const std::string& hostPort, const char* from, Target& target) {
  const std::size_t colon = hostPort.rfind(':');
  if (colon == std::string::npos) return false;
  if (enet_address_set_host(&target.host, hostPort.substr(0, colon).c_str()) != 0) return false;
  target.host.port = static_cast<enet_uint16>(std::stoi(hostPort.substr(colon + 1)));
  target.from.host = ENET_HOST_ANY;
  return from == nullptr || enet_address_set_host(&target.from, from) == 0;
}

// One ENet connection from the target's source address; null when it cannot be made.
struct Connection {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (host != nullptr) enet_host_destroy(host);
  }
  bool Open(const Target& target) {
    host = enet_host_create(&target.from, 1, 2, 0, 0);
    if (host == nullptr) return false;
    host->checksum = enet_crc32;  // as the game's: without it the host drops every datagram
    peer = enet_host_connect(host, &target.host, 2, 0);
    return peer != nullptr;
  }
  std::string received;  // the bytes of the last packet that came
  // The next event within ms, its packet's bytes kept in received; type NONE when none came.
  ENetEvent Next(int ms) {
    ENetEvent event{};
    if (enet_host_service(host, &event, static_cast<enet_uint32>(ms)) <= 0) event.type = ENET_EVENT_TYPE_NONE;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      received.assign(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength);
      enet_packet_destroy(event.packet);
      event.packet = nullptr;
    }
    return event;
  }
  bool WaitConnected(int ms) {
    const auto start = Clock::now();
    while (MsSince(start) < ms) {
      if (Next(10).type == ENET_EVENT_TYPE_CONNECT) return true;
    }
    return false;
  }
  void Send(int channel, const std::string& bytes) {
    const enet_uint32 flags = channel == 0 ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED;
    enet_peer_send(peer, static_cast<enet_uint8>(channel), enet_packet_create(bytes.data(), bytes.size(), flags));
    enet_host_flush(host);
  }
  // Waits for the host's next message; false when the host let go or nothing came within ms.
  bool Receive(int ms, net::Message& out) {
    const auto start = Clock::now();
    while (MsSince(start) < ms) {
      ENetEvent event = Next(10);
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) return false;
      if (event.type == ENET_EVENT_TYPE_RECEIVE && net::Decode(received, out)) return true;
    }
    return false;
  }
};

// Greets with these bytes and reports the refusal; sound when one came.
int Refused(const Target& target, const std::string& hello) {
  Connection c;
  if (!c.Open(target) || !c.WaitConnected(5000)) return std::printf("no connection\n"), 1;
  c.Send(0, hello);
  net::Message reply;
  while (c.Receive(5000, reply)) {
    if (const auto* refuse = std::get_if<net::Refuse>(&reply)) return std::printf("refused: %s\n", refuse->reason.c_str()), 0;
  }
  std::printf("no refusal came\n");
  return 1;
}

// Connects, says nothing and reports when the host let go; sound when it did within 10 s.
int Silent(const Target& target) {
  Connection c;
  if (!c.Open(target) || !c.WaitConnected(5000)) return std::printf("no connection\n"), 1;
  const auto start = Clock::now();
  while (MsSince(start) < 10000) {
    if (c.Next(10).type == ENET_EVENT_TYPE_DISCONNECT) return std::printf("let go after %ld ms\n", MsSince(start)), 0;
  }
  std::printf("still connected after 10 s\n");
  return 1;
}

// Joins as this game does, then sends its first commands packet again and again, never moving on.
// Sound when the host gives it up within 40 s.
int Repeat(const Target& target) {
  Connection c;
  if (!c.Open(target) || !c.WaitConnected(5000)) return std::printf("no connection\n"), 1;
  c.Send(0, net::Encode(net::Hello{kGameVersion, replay::kFormatVersion}));
  net::Message reply;
  if (!c.Receive(5000, reply) || !std::holds_alternative<net::Welcome>(reply)) return std::printf("not welcomed\n"), 1;
  net::Commands same;
  same.session = std::get<net::Welcome>(reply).session;
  c.Send(0, net::Encode(net::Ready{same.session, 0, 0}));
  const std::string bytes = net::Encode(same);
  const auto start = Clock::now();
  while (MsSince(start) < 40000) {
    c.Send(1, bytes);
    if (c.Next(25).type == ENET_EVENT_TYPE_DISCONNECT) {
      return std::printf("given up after %ld ms\n", MsSince(start)), 0;
    }
  }
  std::printf("still playing after 40 s\n");
  return 1;
}

// Twelve connections at once from one address: how many the host lets stay. Sound when no more than
// four do.
int Flood(const Target& target) {
  constexpr int kConnections = 12;
  std::vector<Connection> all(kConnections);
  for (Connection& c : all) {
    if (!c.Open(target)) return std::printf("cannot open a connection\n"), 1;
  }
  std::vector<bool> connected(kConnections, false), dropped(kConnections, false);
  const auto start = Clock::now();
  while (MsSince(start) < 1500) {
    for (int i = 0; i < kConnections; ++i) {
      const ENetEvent event = all[static_cast<std::size_t>(i)].Next(0);
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected[static_cast<std::size_t>(i)] = true;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) dropped[static_cast<std::size_t>(i)] = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  int stayed = 0;
  for (int i = 0; i < kConnections; ++i) stayed += connected[static_cast<std::size_t>(i)] && !dropped[static_cast<std::size_t>(i)];
  std::printf("%d of %d connections stayed\n", stayed, kConnections);
  return stayed <= 4 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Target target;
  if (argc < 3 || !ParseTarget(argv[2], argc > 3 ? argv[3] : nullptr, target) || enet_initialize() != 0) {
    std::fprintf(stderr, "usage: hostile_client version|protocol|silent|repeat|flood HOST:PORT [FROM-ADDRESS]\n");
    return 2;
  }
  const std::string mode = argv[1];
  int status = 2;
  if (mode == "version") {
    status = Refused(target, net::Encode(net::Hello{std::string(kGameVersion) + "-other", replay::kFormatVersion}));
  } else if (mode == "protocol") {
    std::string hello = net::Encode(net::Hello{kGameVersion, replay::kFormatVersion});
    hello[2] = static_cast<char>(net::kProtocolVersion + 1);
    status = Refused(target, hello);
  } else if (mode == "silent") {
    status = Silent(target);
  } else if (mode == "repeat") {
    status = Repeat(target);
  } else if (mode == "flood") {
    status = Flood(target);
  }
  enet_deinitialize();
  return status;
}
