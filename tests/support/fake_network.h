// Two transports joined in memory, on a clock the test moves: each direction with its own delay, jitter
// and loss of commands packets, reliable messages in order, and a way in for packets from nowhere.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/transport.h"

class FakeNetwork {
 public:
  struct Link {
    int lagMs = 0;
    int jitterMs = 0;        // commands packets take up to this much longer, so they may overtake
    double lossPercent = 0;  // of the commands packets
  };
  // How each side sees the other.
  static constexpr net::PeerId kOtherSide = 1;
  // Somebody else, for packets and connections from a third peer.
  static constexpr net::PeerId kStranger = 7;

  explicit FakeNetwork(std::uint32_t seed = 1);
  ~FakeNetwork();

  // Side 0 is the host's, side 1 the joiner's.
  net::Transport& Side(int side);
  void SetLink(int from, Link link) { links_[from] = link; }
  void SetNow(std::uint32_t nowMs) { now_ = nowMs; }
  // The joiner reaches the host: both hear of it after the joiner's delay.
  void Connect();
  // The joiner's game ends without a word (killed): what is on its way to it is lost, and the next one
  // to Connect on side 1 is another peer to the host.
  void EndJoinersGame();
  // The host's game ends without a word: what is on its way to it is lost, and nobody listens until
  // HostListens. A joiner's ConnectAgain then reaches the new game as another peer.
  void EndHostsGame();
  void HostListens() { listening_ = true; }
  // Bytes arrive at side to from peer, now.
  void Inject(int to, net::PeerId from, net::Channel channel, std::string bytes);
  void InjectEvent(int to, net::TransportEvent event);
  // Every packet a side has sent, in order.
  const std::vector<std::string>& Sent(int side, net::Channel channel) const;

 private:
  class End;
  struct InFlight {
    std::uint32_t due;
    net::TransportEvent event;
  };
  void Deliver(int to, std::uint32_t due, net::TransportEvent event);
  bool Take(int side, net::TransportEvent& out);
  // The joiner's new connection, with new peers on both sides: made at once while the host listens.
  void ConnectAgain();

  std::unique_ptr<End> ends_[2];
  Link links_[2];
  std::deque<InFlight> flight_[2];
  std::vector<std::string> sent_[2][2];
  bool connected_ = false;
  net::PeerId joinerPeer_ = kOtherSide;  // the joiner as the host sees it
  net::PeerId hostPeer_ = kOtherSide;    // the host as the joiner sees it
  bool listening_ = true;
  std::uint32_t now_ = 0;
  std::minstd_rand random_;
};
