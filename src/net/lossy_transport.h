// A worse network on purpose: holds every outgoing packet back for a while and drops some of the
// commands packets, for tests and for trying a bad connection by hand. The reliable messages are only
// held back: dropping one under the connection would just have it sent again.
#pragma once

#include <chrono>
#include <deque>
#include <random>

#include "net/transport.h"

namespace net {

class LossyTransport : public Transport {
 public:
  // lagMs: how long each outgoing packet waits; lossPercent: how many commands packets are dropped.
  LossyTransport(Transport& inner, int lagMs, double lossPercent, std::uint32_t seed);

  bool Send(PeerId peer, Channel channel, std::string_view bytes) override;
  bool Poll(TransportEvent& out, int waitMs) override;
  void Disconnect(PeerId peer) override;
  void Flush() override;
  bool ConnectAgain(PeerId& peer) override { return inner_.ConnectAgain(peer); }

  int Dropped() const { return dropped_; }
  // Nothing is held back any more.
  bool Idle() const { return held_.empty(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Held {
    Clock::time_point due;
    PeerId peer;
    Channel channel;
    std::string bytes;
    bool disconnect;
  };
  void Release();

  Transport& inner_;
  std::chrono::milliseconds lag_;
  double loss_;
  std::minstd_rand random_;
  std::deque<Held> held_;
  int dropped_ = 0;
};

}  // namespace net
