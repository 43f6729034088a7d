// The socket through POSIX calls: nonblocking reads after poll, so a stray wake-up never blocks.
#include "platform/net/udp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

// Sends and receives IPv4 datagrams on one nonblocking socket, which UdpSocket owns from Bind
// until its destructor closes it. Callers keep addresses and ports in host order; they are turned
// to and from network order here, next to the system calls. Receive tries the queue first and
// polls only when that gives nothing, so the waiting is done in poll and not in the read.
sockaddr_in SocketAddress(std::uint32_t ip, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(ip);
  address.sin_port = htons(port);
  return address;
}

UdpSocket::~UdpSocket() { close(fd_); }

std::unique_ptr<UdpSocket> UdpSocket::Bind(std::uint32_t ip, std::uint16_t port, std::string& error) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("cannot make a UDP socket: ") + std::strerror(errno);
    return nullptr;
  }
  const sockaddr_in address = SocketAddress(ip, port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    error = "cannot use UDP port " + std::to_string(port) + ": " + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<UdpSocket>(new UdpSocket(fd));
}

bool UdpSocket::SendTo(const net::LobbyAddress& to, std::string_view bytes) {
  const sockaddr_in address = SocketAddress(to.ip, to.port);
  // The socket does not block, so a full send queue shows up here as false, and the datagram is
  // not kept for later.
  return sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
         static_cast<ssize_t>(bytes.size());
}

bool UdpSocket::ReadQueued(net::LobbyAddress& from, std::string& bytes) {
  // One byte over the limit: a datagram that is too long fills the extra byte, so its length still
  // differs from one of exactly kMaxLobbyDatagram bytes.
  char buffer[net::kMaxLobbyDatagram + 1];
  sockaddr_in address{};
  socklen_t length = sizeof address;
  const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&address), &length);
  // Zero is a valid, empty datagram, so only a negative count means that nothing was read; from
  // and bytes are then untouched.
  if (n < 0) return false;
  from.ip = ntohl(address.sin_addr.s_addr);
  from.port = ntohs(address.sin_port);
  bytes.assign(buffer, static_cast<std::size_t>(n));
  return true;
}

bool UdpSocket::Receive(net::LobbyAddress& from, std::string& bytes, int waitMs) {
  // Under load a datagram is mostly queued already: read it without a poll first.
  if (ReadQueued(from, bytes)) return true;
  pollfd ready{fd_, POLLIN, 0};
  if (poll(&ready, 1, waitMs) <= 0) return false;
  return ReadQueued(from, bytes);
}

std::size_t UdpSocket::SetReceiveBuffer(std::size_t bytes) {
  // The option is an int and Linux doubles it, so the ask stops at half of INT_MAX.
  const int asked = static_cast<int>(std::min<std::size_t>(bytes, INT_MAX / 2));
  setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked);
  int granted = 0;
  socklen_t length = sizeof granted;
  if (getsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &granted, &length) != 0) return 0;
  // Linux reports twice what it granted: the other half is its own bookkeeping.
  return static_cast<std::size_t>(granted) / 2;
}

std::uint16_t UdpSocket::LocalPort() const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

bool ResolveIpv4(const std::string& host, std::uint32_t& ip, std::string& error) {
  addrinfo hints{};
  // Asking for IPv4 results only is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (status != 0 || !found) {
    error = "cannot find the address of '" + host + "': " + gai_strerror(status);
    return false;
  }
  // The list may hold several addresses: the first is taken, and copied out before the list is
  // freed.
  ip = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(found);
  return true;
}

}  // namespace platform
