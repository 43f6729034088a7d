// gridbrawl-waiting-hosts: many hosts waiting in their rooms at once, on loopback, as the lobby meets
// them: each opens a room and then asks once a second, spread evenly over the second. Five hosts share
// one address of 127.10.0.0/16 (the lobby lets an address open five rooms at once). Reports the answers
// a second, the time to an answer, and the CPU the given processes (the lobbies, Redis) spent meanwhile,
// from the fourth second on.
//   gridbrawl-waiting-hosts HOSTS SECONDS LOBBY_PORT[,LOBBY_PORT...] [PID,PID...]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/lobby_message.h"

namespace {

constexpr int kHostsPerAddress = 5;
constexpr std::uint32_t kFirstAddress = 0x7F0A0001u;  // 127.10.0.1
constexpr std::uint64_t kSetUpMs = 60000;
constexpr std::uint64_t kWarmUpMs = 3000;

std::uint64_t NowUs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

struct Host {
  net::RoomSecret secret{};
  std::string code;           // empty until its room is open
  std::uint64_t askedUs = 0;  // its ask that has no answer yet; 0: none
};

// One address's socket and its hosts, all at one lobby.
struct Address {
  int fd = -1;
  net::LobbyAddress lobby;
  net::LobbyCookie cookie{};
  bool greeted = false;
  std::vector<Host> hosts;
};

struct Tally {
  std::uint64_t asks = 0;
  std::uint64_t answers = 0;
  std::vector<std::uint64_t> answerUs;
};

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// Clock ticks the process has run, user and system.
long CpuTicks(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int index = 3; fields >> field && index <= 15; ++index) {
    if (index >= 14) ticks += std::stol(field);
  }
  return ticks;
}

int Bound(std::uint32_t ip) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(ip);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::perror("gridbrawl-waiting-hosts: bind");
    std::exit(1);
  }
  return fd;
}

void Send(const Address& address, const net::LobbyMessage& message) {
  const std::string bytes = net::EncodeLobby(message);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(address.lobby.ip);
  to.sin_port = htons(address.lobby.port);
  sendto(address.fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

// Reads what came to one address, noting the answers to the hosts' asks.
void Drain(Address& address, Tally& tally, bool measuring) {
  char buffer[2048];
  for (;;) {
    const ssize_t length = recv(address.fd, buffer, sizeof buffer, 0);
    if (length <= 0) return;
    net::LobbyMessage message;
    if (!net::DecodeLobby(std::string_view(buffer, static_cast<std::size_t>(length)), message)) continue;
    if (const auto* given = std::get_if<net::CookieGiven>(&message)) {
      address.cookie = given->cookie;
      address.greeted = true;
    }
    const auto* open = std::get_if<net::RoomOpen>(&message);
    if (!open) continue;
    const auto named = std::find_if(address.hosts.begin(), address.hosts.end(),
                                    [&](const Host& host) { return host.code == open->code; });
    if (named == address.hosts.end()) {
      // A new room: rooms open one at a time per address, so it is the one host asking.
      const auto asking = std::find_if(address.hosts.begin(), address.hosts.end(),
                                       [](const Host& host) { return host.code.empty() && host.askedUs != 0; });
      if (asking != address.hosts.end()) asking->code = open->code;
      continue;
    }
    if (named->askedUs != 0 && measuring) {
      ++tally.answers;
      tally.answerUs.push_back(NowUs() - named->askedUs);
    }
    named->askedUs = 0;
  }
}

void DrainAll(std::vector<Address>& addresses, std::vector<pollfd>& watched, Tally& tally, bool measuring) {
  if (poll(watched.data(), watched.size(), 1) <= 0) return;
  for (std::size_t i = 0; i < watched.size(); ++i) {
    if (watched[i].revents & POLLIN) Drain(addresses[i], tally, measuring);
  }
}

// Greets the lobbies and opens every host's room, asking again what got no answer; false past the bound.
bool SetUp(std::vector<Address>& addresses, std::vector<pollfd>& watched) {
  Tally ignored;
  const std::uint64_t untilUs = NowUs() + kSetUpMs * 1000;
  for (std::uint64_t resendUs = 0; NowUs() < untilUs;) {
    bool done = true;
    const bool resend = NowUs() >= resendUs;
    for (Address& address : addresses) {
      for (Host& host : address.hosts) done = done && !host.code.empty();
      if (!resend) continue;
      if (!address.greeted) {
        Send(address, net::LobbyHello{});
        continue;
      }
      // One room at a time per address, so each answer names the host that asked.
      for (Host& host : address.hosts) {
        if (!host.code.empty()) continue;
        host.askedUs = NowUs();
        Send(address, net::CreateRoom{address.cookie, host.secret, "waiting"});
        break;
      }
    }
    if (done) return true;
    if (resend) resendUs = NowUs() + 20000;
    DrainAll(addresses, watched, ignored, false);
  }
  return false;
}

std::uint64_t Percentile(std::vector<std::uint64_t> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || sodium_init() < 0) {
    std::fprintf(stderr, "usage: gridbrawl-waiting-hosts HOSTS SECONDS LOBBY_PORT[,LOBBY_PORT...] [PID,PID...]\n");
    return 2;
  }
  const int hosts = std::stoi(argv[1]);
  const int seconds = std::stoi(argv[2]);
  const std::vector<std::string> ports = Split(argv[3]);
  const std::vector<std::string> pids = argc > 4 ? Split(argv[4]) : std::vector<std::string>{};

  std::vector<Address> addresses;
  for (int host = 0; host < hosts; ++host) {
    if (host % kHostsPerAddress == 0) {
      Address address;
      address.fd = Bound(kFirstAddress + static_cast<std::uint32_t>(addresses.size()));
      const std::size_t lobby = addresses.size() % ports.size();
      address.lobby = {0x7F000001u, static_cast<std::uint16_t>(std::stoi(ports[lobby]))};
      addresses.push_back(address);
    }
    Host made;
    randombytes_buf(made.secret.data(), made.secret.size());
    addresses.back().hosts.push_back(made);
  }
  std::vector<pollfd> watched;
  for (const Address& address : addresses) watched.push_back(pollfd{address.fd, POLLIN, 0});
  if (!SetUp(addresses, watched)) {
    std::fprintf(stderr, "gridbrawl-waiting-hosts: the rooms did not all open within %llu s\n",
                 static_cast<unsigned long long>(kSetUpMs / 1000));
    return 1;
  }

  // The first waits of each room go to the store; the count starts once the waits are steady.
  Tally tally;
  std::vector<long> ticksBefore;
  const std::uint64_t firstUs = NowUs();
  const std::uint64_t startUs = firstUs + kWarmUpMs * 1000;
  const std::uint64_t endUs = startUs + static_cast<std::uint64_t>(seconds) * 1000000;
  std::uint64_t next = 0;  // asks sent so far; ask k is due at firstUs + k * 1 s / hosts
  while (NowUs() < endUs) {
    const bool measuring = NowUs() >= startUs;
    if (measuring && ticksBefore.empty()) {
      for (const std::string& pid : pids) ticksBefore.push_back(CpuTicks(pid));
    }
    const std::uint64_t due = (NowUs() - firstUs) * static_cast<std::uint64_t>(hosts) / 1000000;
    for (; next < due; ++next) {
      Address& address = addresses[(next % static_cast<std::uint64_t>(hosts)) / kHostsPerAddress];
      Host& host = address.hosts[next % kHostsPerAddress];
      host.askedUs = NowUs();
      Send(address, net::AwaitPeer{address.cookie, host.secret, host.code});
      if (measuring) ++tally.asks;
    }
    DrainAll(addresses, watched, tally, measuring);
  }
  const double elapsed = static_cast<double>(NowUs() - startUs) / 1e6;
  std::printf("hosts %d, lobbies %zu, %d s: %llu asks, %llu answers (%.0f a second), answer p50 %.2f ms, p99 %.2f ms\n",
              hosts, ports.size(), seconds, static_cast<unsigned long long>(tally.asks),
              static_cast<unsigned long long>(tally.answers), static_cast<double>(tally.answers) / elapsed,
              static_cast<double>(Percentile(tally.answerUs, 0.5)) / 1000.0,
              static_cast<double>(Percentile(tally.answerUs, 0.99)) / 1000.0);
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (std::size_t i = 0; i < pids.size(); ++i) {
    std::printf("pid %s: %.1f %% of one core\n", pids[i].c_str(),
                100.0 * static_cast<double>(CpuTicks(pids[i]) - ticksBefore[i]) / tick / elapsed);
  }
  for (const Address& address : addresses) close(address.fd);
  return tally.answers > 0 ? 0 : 1;
}
