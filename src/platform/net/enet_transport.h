// The online match's connection over ENet: channel 0 reliable, channel 1 unsequenced for the commands.
// IPv4 only, as Debian's ENet is.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "net/connect_limiter.h"
#include "net/transport.h"

struct _ENetHost;
struct _ENetPeer;

namespace platform {

class EnetTransport : public net::Transport {
 public:
  ~EnetTransport() override;
  EnetTransport(const EnetTransport&) = delete;
  EnetTransport& operator=(const EnetTransport&) = delete;

  // Listens on every IPv4 address at port for the joiner (and refuses any other who comes).
  static std::unique_ptr<EnetTransport> Listen(std::uint16_t port, std::string& error);
  // Starts connecting to host:port; the connection is there once Poll gives Connected.
  static std::unique_ptr<EnetTransport> Connect(const std::string& host, std::uint16_t port, std::string& error);

  bool Send(net::PeerId peer, net::Channel channel, std::string_view bytes) override;
  bool Poll(net::TransportEvent& out, int waitMs) override;
  void Disconnect(net::PeerId peer) override;
  void Flush() override;
  bool ConnectAgain(net::PeerId& peer) override;

 private:
  explicit EnetTransport(_ENetHost* host) : host_(host) {}
  net::PeerId IdOf(_ENetPeer* peer);
  // A packet came from the peer: after a break, what it lacks goes out again at once.
  void HeardFrom(net::PeerId id, _ENetPeer* peer, std::uint32_t atMs);
  // Lets every connection go once what is queued has gone, for at most this long.
  void Close(int waitMs);

  _ENetHost* host_;
  std::map<net::PeerId, _ENetPeer*> peers_;
  net::ConnectLimiter limiter_;
  std::map<net::PeerId, std::uint32_t> heardMs_;  // when each peer's last packet came
  net::PeerId nextId_ = 1;
  // Where a joining transport connects (ENet's host and port); none while listening.
  std::optional<std::pair<std::uint32_t, std::uint16_t>> remote_;
};

}  // namespace platform
