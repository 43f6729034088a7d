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
#include "platform/net/udp_socket.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

// Without SA_RESTART, so the signal also cuts the socket's wait short.
void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

std::uint64_t SteadyMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void Log(const std::string& line) { std::cerr << "gridbrawl-lobby: " << line << std::endl; }

int Serve(const lobby::LobbySettings& settings, const std::string& turnSecret) {
  std::string error;
  const std::unique_ptr<platform::UdpSocket> socket =
      platform::UdpSocket::Bind(settings.listenIp, settings.listenPort, error);
  if (!socket) {
    Log(error);
    return 1;
  }
  lobby::LobbyLimits limits;
  limits.spectators.total = settings.maxSpectators;
  limits.spectators.perRoom = settings.maxSpectatorsPerRoom;
  lobby::LobbyServer server(lobby::LobbyConfig{settings.turnServer, turnSecret, limits}, Log);
  Log("listening on " + lobby::ShowAddress({settings.listenIp, socket->LocalPort()}) +
      (settings.turnServer.empty() ? ", no relay" : ", relay " + settings.turnServer));
  std::uint64_t expiredMs = SteadyMs();
  net::LobbyAddress from;
  std::string bytes;
  while (stopSignal == 0) {
    if (socket->Receive(from, bytes, 1000)) {
      const lobby::LobbyClock now{SteadyMs(), static_cast<std::int64_t>(std::time(nullptr))};
      if (const std::optional<std::string> answer = server.Handle(from, bytes, now)) socket->SendTo(from, *answer);
    }
    if (SteadyMs() - expiredMs >= 1000) {
      expiredMs = SteadyMs();
      server.Expire(expiredMs);
    }
  }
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
  if (sodium_init() < 0) {
    Log("libsodium cannot start");
    return 1;
  }
  CatchStopSignals();
  return Serve(settings, turnSecret);
}
