// The bridge's thread sleeps in poll until ENet sends or the bridge ends; what the path hands over is
// sent to ENet on the path's own thread, since a send on a UDP socket needs no lock.
#include "platform/net/loopback_bridge.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/net/udp_socket.h"

namespace platform {
namespace {

// Above any datagram ENet sends (its MTU is 1400); a larger one comes cut and ENet drops it.
constexpr std::size_t kMaxDatagram = 2048;
// The longest the thread sleeps without looking at whether it should end.
constexpr int kPollMs = 200;

sockaddr_in Loopback(std::uint16_t port) { return SocketAddress(INADDR_LOOPBACK, port); }

}  // namespace

std::unique_ptr<LoopbackBridge> LoopbackBridge::Open(net::DatagramPath& path, std::uint16_t enetPort,
                                                     std::string& error) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("cannot make the loopback socket for the match: ") + std::strerror(errno);
    return nullptr;
  }
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    error = std::string("cannot bind the loopback socket for the match: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake < 0) {
    error = std::string("cannot make the loopback bridge's wake-up: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<LoopbackBridge>(new LoopbackBridge(path, fd, wake, ntohs(address.sin_port), enetPort));
}

LoopbackBridge::LoopbackBridge(net::DatagramPath& path, int socket, int wake, std::uint16_t port,
                               std::uint16_t enetPort)
    : path_(path), socket_(socket), wake_(wake), port_(port), enetPort_(enetPort) {
  path_.SetReceiver([this](std::string_view datagram) { ToEnet(datagram); });
  thread_ = std::thread([this] { Carry(); });
}

LoopbackBridge::~LoopbackBridge() {
  path_.SetReceiver(nullptr);
  const std::uint64_t one = 1;
  if (write(wake_, &one, sizeof one) != sizeof one) {
    // The thread still ends within its poll's wait.
  }
  thread_.join();
  close(wake_);
  close(socket_);
}

void LoopbackBridge::ToEnet(std::string_view datagram) {
  const std::uint16_t port = enetPort_;
  if (port == 0) return;  // ENet has not spoken yet; it sends again
  const sockaddr_in to = Loopback(port);
  sendto(socket_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void LoopbackBridge::Carry() {
  pollfd ready[2] = {{socket_, POLLIN, 0}, {wake_, POLLIN, 0}};
  for (;;) {
    if (poll(ready, 2, kPollMs) < 0 && errno != EINTR) return;
    // What ENet sent before the bridge was told to end still goes: its last Flush holds the match's
    // final word (Finished, Leave), and a process that ends right after it must not lose that.
    CarryQueued();
    if (ready[1].revents != 0) return;
  }
}

void LoopbackBridge::CarryQueued() {
  char buffer[kMaxDatagram];
  for (;;) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) return;
    // Only this machine's ENet host speaks here: the first sender on the joiner's side, and the
    // listening host's port on the host's.
    if (from.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) continue;
    std::uint16_t expected = 0;
    const std::uint16_t sender = ntohs(from.sin_port);
    if (!enetPort_.compare_exchange_strong(expected, sender) && expected != sender) continue;
    if (!path_.Send(std::string_view(buffer, static_cast<std::size_t>(n)))) unsent_ += 1;
  }
}

}  // namespace platform
