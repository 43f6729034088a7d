// The fake network's queues: each side's arrivals sorted by when they are due.
#include "support/fake_network.h"

#include <algorithm>

class FakeNetwork::End : public net::Transport {
 public:
  // Both ends keep a reference to the one network, so a send on either side reads and changes the
  // same clock, queues and connection flag.
  End(FakeNetwork& network, int side) : network_(network), side_(side) {}

  bool Send(net::PeerId peer, net::Channel channel, std::string_view bytes) override {
    // Recorded before any check, so Sent also lists packets that are then refused or lost.
    network_.sent_[side_][static_cast<int>(channel)].emplace_back(bytes);
    // With the link down or a wrong peer nothing is queued; only a send to kStranger still reports
    // success.
    if (peer != Other() || !network_.connected_) return peer == kStranger;
    const Link& link = network_.links_[side_];
    std::uint32_t due = network_.now_ + static_cast<std::uint32_t>(link.lagMs);
    if (channel == net::Channel::Commands) {
      // The draw lies in [0, 100), so 0 percent loses nothing and 100 loses everything. A lost
      // packet still returns true, as the sender cannot tell. Both sides share one generator, so a
      // seed repeats a run only if the sends come in the same order.
      if (std::uniform_real_distribution<double>(0.0, 100.0)(network_.random_) < link.lossPercent) return true;
      // Zero to jitterMs inclusive: a lag of 40 and a jitter of 10 give 40 to 50 ms.
      if (link.jitterMs > 0) due += static_cast<std::uint32_t>(network_.random_() % (link.jitterMs + 1));
    }
    net::TransportEvent event;
    event.kind = net::TransportEvent::Kind::Received;
    event.peer = Self();
    event.channel = channel;
    event.bytes.assign(bytes);
    network_.Deliver(1 - side_, due, std::move(event));
    return true;
  }
  bool Poll(net::TransportEvent& out, int) override { return network_.Take(side_, out); }
  void Disconnect(net::PeerId peer) override {
    if (peer != Other() || !network_.connected_) return;
    net::TransportEvent event;
    event.kind = net::TransportEvent::Kind::Disconnected;
    event.peer = Self();
    // The notice takes the link's delay, but the connection drops at once: later sends between the
    // two fail while packets already in flight still arrive. The side that disconnects gets no
    // event.
    network_.Deliver(1 - side_, network_.now_ + static_cast<std::uint32_t>(network_.links_[side_].lagMs), event);
    network_.connected_ = false;
  }
  void Flush() override {}
  bool ConnectAgain(net::PeerId& peer) override {
    if (side_ != 1) return false;
    network_.ConnectAgain();
    // Read after the reconnect, which has just renumbered the host. It is handed out even when the
    // host is not listening and no Connected event will follow.
    peer = network_.hostPeer_;
    return true;
  }

 private:
  // The other side's peer as this side sees it, and this side as the other sees it.
  net::PeerId Other() const { return side_ == 0 ? network_.joinerPeer_ : network_.hostPeer_; }
  net::PeerId Self() const { return side_ == 0 ? network_.hostPeer_ : network_.joinerPeer_; }

  FakeNetwork& network_;
  int side_;
};

FakeNetwork::FakeNetwork(std::uint32_t seed) : random_(seed) {
  ends_[0] = std::make_unique<End>(*this, 0);
  ends_[1] = std::make_unique<End>(*this, 1);
}

// Defined here because unique_ptr needs the complete End to delete it, and the header only
// declares that class.
FakeNetwork::~FakeNetwork() = default;

net::Transport& FakeNetwork::Side(int side) { return *ends_[side]; }

void FakeNetwork::Connect() {
  connected_ = true;
  net::TransportEvent event;
  event.kind = net::TransportEvent::Kind::Connected;
  event.peer = joinerPeer_;
  const std::uint32_t due = now_ + static_cast<std::uint32_t>(links_[1].lagMs);
  Deliver(0, due, event);
  event.peer = hostPeer_;
  // The joiner hears after both delays: with lags of 30 from the joiner and 50 from the host, the
  // host hears at 30 ms and the joiner at 80.
  Deliver(1, due + static_cast<std::uint32_t>(links_[0].lagMs), event);
}

namespace {

void NextPeer(net::PeerId& peer) {
  peer += 1;
  // Steps over the number reserved for strangers, so 6 is followed by 8.
  if (peer == FakeNetwork::kStranger) peer += 1;
}

}  // namespace

void FakeNetwork::EndJoinersGame() {
  // Only the joiner's arrivals go; what it had already sent still reaches the host.
  flight_[1].clear();
  connected_ = false;
  NextPeer(joinerPeer_);
}

void FakeNetwork::EndHostsGame() {
  flight_[0].clear();
  connected_ = false;
  listening_ = false;
}

void FakeNetwork::ConnectAgain() {
  // Both numbers change before Connect, which copies them into its events.
  NextPeer(joinerPeer_);
  NextPeer(hostPeer_);
  connected_ = false;
  if (listening_) Connect();
}

void FakeNetwork::Inject(int to, net::PeerId from, net::Channel channel, std::string bytes) {
  net::TransportEvent event;
  event.kind = net::TransportEvent::Kind::Received;
  event.peer = from;
  event.channel = channel;
  event.bytes = std::move(bytes);
  InjectEvent(to, std::move(event));
}

void FakeNetwork::InjectEvent(int to, net::TransportEvent event) { Deliver(to, now_, std::move(event)); }

const std::vector<std::string>& FakeNetwork::Sent(int side, net::Channel channel) const {
  return sent_[side][static_cast<int>(channel)];
}

void FakeNetwork::Deliver(int to, std::uint32_t due, net::TransportEvent event) {
  auto& queue = flight_[to];
  // Stable by due time, so what is due together keeps its order.
  const auto at = std::upper_bound(queue.begin(), queue.end(), due,
                                   [](std::uint32_t d, const InFlight& f) { return d < f.due; });
  queue.insert(at, InFlight{due, std::move(event)});
}

bool FakeNetwork::Take(int side, net::TransportEvent& out) {
  auto& queue = flight_[side];
  // The queue is sorted, so a front that is not yet due means nothing is. An event due exactly now
  // is taken.
  if (queue.empty() || queue.front().due > now_) return false;
  out = std::move(queue.front().event);
  queue.pop_front();
  return true;
}
