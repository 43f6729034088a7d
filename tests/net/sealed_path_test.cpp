// Two sealed paths over a path in memory: what one sends the other receives as it was sent, and what
// someone on the path forges, replays, reflects, cuts or damages is dropped, counted and never passed on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/sealed_path.h"
#include "support/memory_path.h"

namespace {

net::MatchKey TestKey() {
  net::MatchKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(0xA0 ^ i);
  return key;
}

struct SealedPair {
  SealedPair() {
    test_support::MemoryPathPair wires;
    hostWire = wires.a.get();
    joinerWire = wires.b.get();
    host = std::make_unique<net::SealedPath>(std::move(wires.a), TestKey(), net::Side::Host);
    joiner = std::make_unique<net::SealedPath>(std::move(wires.b), TestKey(), net::Side::Joiner);
    host->SetReceiver([this](std::string_view d) { atHost.emplace_back(d); });
    joiner->SetReceiver([this](std::string_view d) { atJoiner.emplace_back(d); });
  }
  test_support::MemoryPath* hostWire;
  test_support::MemoryPath* joinerWire;
  std::unique_ptr<net::SealedPath> host, joiner;
  std::vector<std::string> atHost, atJoiner;
};

TEST(SealedPath, CarriesDatagramsBothWaysSealedOnTheWire) {
  SealedPair p;
  ASSERT_TRUE(p.host->Send("welcome"));
  ASSERT_TRUE(p.joiner->Send("keys 1"));
  ASSERT_TRUE(p.joiner->Send(""));
  EXPECT_EQ(p.atJoiner, (std::vector<std::string>{"welcome"}));
  EXPECT_EQ(p.atHost, (std::vector<std::string>{"keys 1", ""}));
  ASSERT_EQ(p.hostWire->sent.size(), 1u);
  EXPECT_EQ(p.hostWire->sent[0].size(), 7 + net::PacketSeal::kOverhead);
  EXPECT_NE(p.hostWire->sent[0], "welcome");
  EXPECT_EQ(p.host->Refused().Total(), 0u);
  EXPECT_EQ(p.joiner->Refused().Total(), 0u);
}

TEST(SealedPath, DropsAndCountsWhatSomeoneOnThePathSends) {
  SealedPair p;
  ASSERT_TRUE(p.host->Send("pause at tick 90"));
  ASSERT_TRUE(p.host->Send("keys for tick 91"));
  const std::string first = p.hostWire->sent[0];
  const std::string second = p.hostWire->sent[1];
  std::string flipped = second;
  flipped[12] = static_cast<char>(flipped[12] ^ 1);
  std::string forgedTag = second;
  forgedTag.replace(forgedTag.size() - net::PacketSeal::kTagBytes, net::PacketSeal::kTagBytes,
                    net::PacketSeal::kTagBytes, 'F');

  // Each wire's Deliver hands a datagram to its own end, as if it came from the other.
  p.joinerWire->Deliver(first);                // replayed
  p.joinerWire->Deliver(flipped);              // a bit flipped
  p.joinerWire->Deliver(forgedTag);            // a tag made up
  p.joinerWire->Deliver(second.substr(0, 20));  // cut short
  p.joinerWire->Deliver("GB\x03 leave: the other player has left the match");  // plain bytes
  p.hostWire->Deliver(first);                  // reflected back at the host

  EXPECT_EQ(p.atJoiner, (std::vector<std::string>{"pause at tick 90", "keys for tick 91"}));
  EXPECT_TRUE(p.atHost.empty());
  const net::SealRefusals joiner = p.joiner->Refused();
  EXPECT_EQ(joiner.replayed, 1u);
  EXPECT_EQ(joiner.forged, 3u);
  EXPECT_EQ(joiner.tooShort, 1u);
  EXPECT_EQ(joiner.Total(), 5u);
  EXPECT_EQ(p.host->Refused().forged, 1u);
}

TEST(SealedPath, OpensDatagramsReorderedWithinTheWindow) {
  SealedPair p;
  p.joinerWire->far = nullptr;  // held on the wire, delivered below out of order
  for (int i = 0; i < 5; ++i) p.joiner->Send("tick " + std::to_string(i));
  for (int i : {4, 0, 3, 1, 2}) p.hostWire->Deliver(p.joinerWire->sent[i]);
  EXPECT_EQ(p.atHost, (std::vector<std::string>{"tick 4", "tick 0", "tick 3", "tick 1", "tick 2"}));
  EXPECT_EQ(p.host->Refused().Total(), 0u);
}

}  // namespace
