// Two ICE paths on this machine, without a relay: they find each other from the offers alone, and a
// datagram between two UDP sockets standing for the ENet hosts crosses both loopback bridges.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/ice_offer.h"
#include "platform/net/ice_path.h"
#include "platform/net/loopback_bridge.h"
#include "platform/net/udp_socket.h"

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001u;
constexpr int kWaitMs = 10000;

// Receives on `socket` until `expected` comes or the wait is over.
bool Hears(platform::UdpSocket& socket, const std::string& expected, net::LobbyAddress& from) {
  std::string bytes;
  for (int tries = 0; tries < 50; ++tries) {
    if (socket.Receive(from, bytes, 200) && bytes == expected) return true;
  }
  return false;
}

// The offer as the other game reads it from the lobby.
net::IceOffer HandedOver(const platform::IcePath& path) {
  std::string bytes;
  EXPECT_TRUE(net::EncodeIceOffer(path.Offer(), bytes));
  net::IceOffer read;
  EXPECT_TRUE(net::DecodeIceOffer(bytes, read));
  return read;
}

TEST(IcePath, TwoGamesMeetAndEnetCrossesTheBridges) {
  std::string error;
  std::unique_ptr<platform::IcePath> host = platform::IcePath::Gather(true, {}, kWaitMs, error);
  ASSERT_TRUE(host) << error;
  std::unique_ptr<platform::IcePath> joiner = platform::IcePath::Gather(false, {}, kWaitMs, error);
  ASSERT_TRUE(joiner) << error;
  ASSERT_FALSE(host->Offer().candidates.empty());
  EXPECT_EQ(host->Kind(), platform::PathKind::None);
  EXPECT_FALSE(host->Send("too early")) << "no pair is chosen yet";

  std::unique_ptr<platform::UdpSocket> hostEnet = platform::UdpSocket::Bind(kLoopback, 0, error);
  std::unique_ptr<platform::UdpSocket> joinerEnet = platform::UdpSocket::Bind(kLoopback, 0, error);
  ASSERT_TRUE(hostEnet && joinerEnet) << error;
  std::unique_ptr<platform::LoopbackBridge> hostBridge =
      platform::LoopbackBridge::Open(*host, hostEnet->LocalPort(), error);
  std::unique_ptr<platform::LoopbackBridge> joinerBridge = platform::LoopbackBridge::Open(*joiner, 0, error);
  ASSERT_TRUE(hostBridge && joinerBridge) << error;

  ASSERT_TRUE(joiner->Meet(HandedOver(*host), error)) << error;
  ASSERT_TRUE(host->Meet(HandedOver(*joiner), error)) << error;
  EXPECT_EQ(joiner->WaitForPair(kWaitMs), platform::PathKind::Direct);
  EXPECT_EQ(host->WaitForPair(kWaitMs), platform::PathKind::Direct);
  EXPECT_FALSE(host->Failed());

  // The joiner's ENet speaks first, to its bridge; the host's ENet hears it from its own bridge and
  // answers there.
  net::LobbyAddress from;
  bool heard = false;
  for (int tries = 0; tries < 10 && !heard; ++tries) {
    joinerEnet->SendTo({kLoopback, joinerBridge->Port()}, "connect");
    heard = Hears(*hostEnet, "connect", from);
  }
  ASSERT_TRUE(heard);
  EXPECT_EQ(from.port, hostBridge->Port());
  hostEnet->SendTo(from, "verify connect");
  EXPECT_TRUE(Hears(*joinerEnet, "verify connect", from));
  EXPECT_EQ(from.port, joinerBridge->Port());
}

// The other player's side of a bridge, in memory: what the bridge sends is kept, and it can hand the
// bridge datagrams as a path's thread would.
class KeptPath : public net::DatagramPath {
 public:
  bool Send(std::string_view datagram) override {
    std::lock_guard lock(mutex_);
    sent_.emplace_back(datagram);
    return true;
  }
  void SetReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }
  void Deliver(std::string_view datagram) { receiver_(datagram); }
  std::vector<std::string> Sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> sent_;
  Receiver receiver_;
};

TEST(LoopbackBridge, OnlyTheLocalEnetHostIsCarried) {
  std::string error;
  KeptPath path;
  std::unique_ptr<platform::UdpSocket> enet = platform::UdpSocket::Bind(kLoopback, 0, error);
  std::unique_ptr<platform::UdpSocket> stranger = platform::UdpSocket::Bind(kLoopback, 0, error);
  ASSERT_TRUE(enet && stranger) << error;
  {
    std::unique_ptr<platform::LoopbackBridge> bridge = platform::LoopbackBridge::Open(path, enet->LocalPort(), error);
    ASSERT_TRUE(bridge) << error;
    stranger->SendTo({kLoopback, bridge->Port()}, "from another port");
    enet->SendTo({kLoopback, bridge->Port()}, "from enet");
    path.Deliver("to enet");
    net::LobbyAddress from;
    EXPECT_TRUE(Hears(*enet, "to enet", from));
    for (int tries = 0; tries < 50 && path.Sent().empty(); ++tries) {
      std::string ignored;
      enet->Receive(from, ignored, 20);
    }
  }
  EXPECT_EQ(path.Sent(), std::vector<std::string>{"from enet"});
}

// A game that ends right after ENet's last flush (its Finished, its Leave) must not lose those
// datagrams in the bridge: the bridge's end comes at once after them, many times over.
TEST(LoopbackBridge, WhatEnetSentJustBeforeTheBridgeEndsStillGoes) {
  std::string error;
  std::unique_ptr<platform::UdpSocket> enet = platform::UdpSocket::Bind(kLoopback, 0, error);
  ASSERT_TRUE(enet) << error;
  for (int round = 0; round < 200; ++round) {
    KeptPath path;
    {
      std::unique_ptr<platform::LoopbackBridge> bridge = platform::LoopbackBridge::Open(path, enet->LocalPort(), error);
      ASSERT_TRUE(bridge) << error;
      enet->SendTo({kLoopback, bridge->Port()}, "finished");
      enet->SendTo({kLoopback, bridge->Port()}, "leave");
    }
    ASSERT_EQ(path.Sent(), (std::vector<std::string>{"finished", "leave"})) << "round " << round;
  }
}

}  // namespace
