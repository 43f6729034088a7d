// The loopback end of a path to the other player: a UDP socket on 127.0.0.1 that the local ENet host
// talks to as if it were the other player. Each datagram from ENet goes down the path, each from the
// path goes to ENet, so ENet's resends, timeouts and rejoining work over any path unchanged.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "net/datagram_path.h"

namespace platform {

class LoopbackBridge {
 public:
  // enetPort is where the local ENet host listens (the host's side); 0 when ENet is the one to send
  // first (the joiner's side, connecting to Port()), whose address is then taken from its first datagram.
  static std::unique_ptr<LoopbackBridge> Open(net::DatagramPath& path, std::uint16_t enetPort, std::string& error);
  ~LoopbackBridge();
  LoopbackBridge(const LoopbackBridge&) = delete;
  LoopbackBridge& operator=(const LoopbackBridge&) = delete;

  // The bridge's own port on 127.0.0.1, for ENet to connect to.
  std::uint16_t Port() const { return port_; }
  // Datagrams from ENet that the path would not take.
  std::uint64_t Unsent() const { return unsent_; }

 private:
  LoopbackBridge(net::DatagramPath& path, int socket, int wake, std::uint16_t port, std::uint16_t enetPort);
  // ENet's datagrams down the path, until the bridge ends.
  void Carry();
  // Every datagram ENet has queued on the socket, down the path.
  void CarryQueued();
  void ToEnet(std::string_view datagram);

  net::DatagramPath& path_;
  int socket_;
  int wake_;  // an eventfd that ends the wait at once when the bridge ends
  std::uint16_t port_;
  std::atomic<std::uint16_t> enetPort_;
  std::atomic<std::uint64_t> unsent_{0};
  std::thread thread_;
};

}  // namespace platform
