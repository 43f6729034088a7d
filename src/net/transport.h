// The connection an online match talks over: datagrams to and from peers on two channels. ENet carries
// it in the game; tests use an in-memory network.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace net {

enum class Channel : std::uint8_t {
  Reliable,  // the handshake, shared presses, leaving and the end: delivered, in order
  Commands,  // the ticks' keys: unsequenced, may be lost; each packet repeats what is unacknowledged
};

using PeerId = std::uint32_t;

struct TransportEvent {
  enum class Kind { None, Connected, Received, Disconnected };
  Kind kind = Kind::None;
  PeerId peer = 0;
  Channel channel = Channel::Reliable;
  std::string bytes;
  // When the bytes came, on SteadyMs's clock (the time they waited for the poll is not the network's);
  // 0: not known, take the poll's time.
  std::uint32_t atMs = 0;
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Queues bytes for the peer; false when it cannot be sent (no such peer, no memory).
  virtual bool Send(PeerId peer, Channel channel, std::string_view bytes) = 0;
  // The next event, waiting at most waitMs for one; false when none came.
  virtual bool Poll(TransportEvent& out, int waitMs) = 0;
  // Asks the peer to disconnect once what is queued for it has gone.
  virtual void Disconnect(PeerId peer) = 0;
  // Sends what is queued now.
  virtual void Flush() = 0;
  // Starts a new connection to where this transport first connected, beside any it has (a joiner whose
  // host fell silent tries it anew); false where it cannot, as a listening transport.
  virtual bool ConnectAgain(PeerId& peer) {
    static_cast<void>(peer);
    return false;
  }
};

}  // namespace net
