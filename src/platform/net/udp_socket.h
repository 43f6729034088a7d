// A plain IPv4 UDP socket, for the lobby and the games' talk with it (the match itself goes over ENet).
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/lobby_message.h"

namespace platform {

class UdpSocket {
 public:
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Bound to ip:port; port 0 takes any free one.
  static std::unique_ptr<UdpSocket> Bind(std::uint32_t ip, std::uint16_t port, std::string& error);

  bool SendTo(const net::LobbyAddress& to, std::string_view bytes);
  // The next datagram, waiting at most waitMs; false when none came in time or a signal came. One
  // larger than a lobby datagram comes cut, and so is refused by the decoder.
  bool Receive(net::LobbyAddress& from, std::string& bytes, int waitMs);
  std::uint16_t LocalPort() const;
  // Asks for a receive queue of this many bytes, so that a burst that comes while the process is busy
  // waits instead of being dropped; returns what the system granted (it caps the ask at
  // net.core.rmem_max).
  std::size_t SetReceiveBuffer(std::size_t bytes);
  // For a caller that waits on many sockets at once (epoll); it stays owned here.
  int Descriptor() const { return fd_; }

 private:
  explicit UdpSocket(int fd) : fd_(fd) {}
  // One datagram already queued, if there is one.
  bool ReadQueued(net::LobbyAddress& from, std::string& bytes);
  int fd_;
};

// ip:port (host order) as the socket calls take it.
sockaddr_in SocketAddress(std::uint32_t ip, std::uint16_t port);

// A host name or dotted address as one IPv4 address; error says why not.
bool ResolveIpv4(const std::string& host, std::uint32_t& ip, std::string& error);

}  // namespace platform
