// gridbrawl-lobby: the lobby in the foreground, one line on standard error for each thing that
// happens, until SIGTERM or SIGINT.
#include <signal.h>
#include <sodium.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "lobby/lobby_server.h"
#include "lobby/lobby_settings.h"
#include "lobby/memory_room_store.h"
#include "lobby/redis_room_store.h"
#include "platform/net/udp_socket.h"

namespace {

// Runs a lobby server on one UDP socket. main reads the settings and the two secret files, starts
// libsodium, catches the stop signals and hands over to Serve. Serve chooses where the rooms are
// kept, builds the server around that store, then loops: receive a datagram, send back the answer
// if there is one, expire old rooms about once a second. The loop ends when the handler has put a
// signal number in stopSignal. The exit code is 2 for bad settings or an unreadable secret, 1 when
// the socket or libsodium fails, and 0 after a stop signal or a request for help.
volatile std::sig_atomic_t stopSignal = 0;

// A handler may do very little, so it only stores the number; Serve's loop notices it and its last
// log line names it.
void OnStopSignal(int signal) { stopSignal = signal; }

// Without SA_RESTART, so the signal also cuts the socket's wait short.
void CatchStopSignals() {
  // The empty braces zero sa_flags, and that is what leaves SA_RESTART off.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// Room for a few thousand requests while the lobby is off its core, so a burst is answered late
// rather than dropped and sent again a quarter second later.
constexpr std::size_t kReceiveBufferBytes = 4 * 1024 * 1024;

// Counts from an arbitrary start and is untouched by changes to the wall clock, so only
// differences between two readings mean anything.
std::uint64_t SteadyMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void Log(const std::string& line) { std::cerr << "gridbrawl-lobby: " << line << std::endl; }

std::unique_ptr<lobby::RoomStore> MakeStore(const lobby::LobbySettings& settings, const std::string& password) {
  if (settings.storeHost.empty()) return std::make_unique<lobby::MemoryRoomStore>();
  lobby::RedisStoreSettings redis;
  redis.host = settings.storeHost;
  redis.port = settings.storePort;
  redis.password = password;
  return std::make_unique<lobby::RedisRoomStore>(redis, Log);
}

// A store in Redis carries the spectators' streams too, so they reach every lobby on it.
std::unique_ptr<lobby::RedisStreamRelay> MakeStreams(lobby::RoomStore& store, const lobby::SpectatorLimits& limits) {
  // The cast gives null for the rooms in memory, and the server then gets no relay.
  auto* redis = dynamic_cast<lobby::RedisRoomStore*>(&store);
  if (!redis) return nullptr;
  return std::make_unique<lobby::RedisStreamRelay>(redis->Connection(), redis->Settings(), limits, Log);
}

// Nothing for the rooms in memory, so that line reads as it always has.
std::string ShowStore(const lobby::LobbySettings& settings) {
  if (settings.storeHost.empty()) return "";
  return ", rooms in redis://" + settings.storeHost + ":" + std::to_string(settings.storePort);
}

int Serve(const lobby::LobbySettings& settings, const std::string& turnSecret, const std::string& storePassword) {
  std::string error;
  const std::unique_ptr<platform::UdpSocket> socket =
      platform::UdpSocket::Bind(settings.listenIp, settings.listenPort, error);
  if (!socket) {
    Log(error);
    return 1;
  }
  // A smaller grant is logged and the lobby runs on: 212992 bytes granted shows as 208 KB against
  // 4096 KB.
  const std::size_t granted = socket->SetReceiveBuffer(kReceiveBufferBytes);
  if (granted < kReceiveBufferBytes) {
    Log("the system grants a receive queue of " + std::to_string(granted / 1024) + " KB, not " +
        std::to_string(kReceiveBufferBytes / 1024) + " KB (net.core.rmem_max): bursts past it are dropped");
  }
  lobby::LobbyLimits limits = settings.limits;
  limits.spectators.total = settings.maxSpectators;
  limits.spectators.perRoom = settings.maxSpectatorsPerRoom;
  std::unique_ptr<lobby::RoomStore> store = MakeStore(settings, storePassword);
  // Has to come before the store moves into the server below, which leaves this pointer null.
  std::unique_ptr<lobby::RedisStreamRelay> streams = MakeStreams(*store, limits.spectators);
  lobby::LobbyServer server(lobby::LobbyConfig{settings.turnServer, turnSecret, limits}, Log, std::move(store),
                            std::move(streams));
  // The port is read back from the socket, so a listen port of 0 shows the one the system chose.
  Log("listening on " + lobby::ShowAddress({settings.listenIp, socket->LocalPort()}) +
      (settings.turnServer.empty() ? ", no relay" : ", relay " + settings.turnServer) + ShowStore(settings));
  std::uint64_t expiredMs = SteadyMs();
  net::LobbyAddress from;
  std::string bytes;
  while (stopSignal == 0) {
    // The wait is bounded, so the stop signal and the expiry get their turn when nothing arrives.
    if (socket->Receive(from, bytes, 1000)) {
      const lobby::LobbyClock now{SteadyMs(), static_cast<std::int64_t>(std::time(nullptr))};
      if (const std::optional<std::string> answer = server.Handle(from, bytes, now)) socket->SendTo(from, *answer);
    }
    // Stands outside the receive branch, so a steady flow of requests cannot put the expiry off.
    if (SteadyMs() - expiredMs >= 1000) {
      expiredMs = SteadyMs();
      server.Expire(expiredMs);
    }
  }
  // Only two signals are caught, so whatever is not SIGINT is SIGTERM.
  Log(std::string("stopped by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM") + " with " +
      std::to_string(server.Rooms()) + " rooms open");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  lobby::LobbySettings settings;
  std::string error;
  if (!lobby::ReadLobbySettings(std::vector<std::string>(argv + 1, argv + argc), settings, error)) {
    std::cerr << "gridbrawl-lobby: " << error << "\n" << lobby::LobbyUsage();
    return 2;
  }
  if (settings.help) {
    std::cout << lobby::LobbyUsage();
    return 0;
  }
  std::string turnSecret;
  if (!settings.turnSecretFile.empty() && !lobby::ReadTurnSecret(settings.turnSecretFile, turnSecret, error)) {
    Log(error);
    return 2;
  }
  std::string storePassword;
  if (!settings.storePasswordFile.empty() &&
      !lobby::ReadStorePassword(settings.storePasswordFile, storePassword, error)) {
    Log(error);
    return 2;
  }
  // A second initialisation returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) {
    Log("libsodium cannot start");
    return 1;
  }
  // A signal that comes while Serve is still starting is kept in stopSignal and ends the loop
  // before its first receive.
  CatchStopSignals();
  return Serve(settings, turnSecret, storePassword);
}
