// The worse network on purpose: commands packets dropped at the asked rate, reliable ones never, and
// everything held back the asked time, in order.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "net/lossy_transport.h"

namespace {

// Stands at the far end and keeps, in order, whatever the lossy transport lets through. Its Poll
// returns at once with no event, so any waiting in a test comes from the transport around it.
class RecordingTransport : public net::Transport {
 public:
  bool Send(net::PeerId, net::Channel channel, std::string_view bytes) override {
    // The bytes are copied because the view belongs to the caller and may be gone when the test
    // looks.
    sent.push_back({channel, std::string(bytes)});
    return true;
  }
  bool Poll(net::TransportEvent&, int) override { return false; }
  void Disconnect(net::PeerId) override { disconnected = true; }
  void Flush() override {}

  std::vector<std::pair<net::Channel, std::string>> sent;
  bool disconnected = false;
};

TEST(LossyTransportTest, DropsOnlyCommandsPacketsAtTheAskedRate) {
  RecordingTransport inner;
  // With no delay a packet is passed on during Send, which is why this test never polls.
  net::LossyTransport lossy(inner, 0, 25.0, 7);
  for (int i = 0; i < 4000; ++i) lossy.Send(1, net::Channel::Commands, "c");
  for (int i = 0; i < 100; ++i) lossy.Send(1, net::Channel::Reliable, "r");
  int reliable = 0;
  for (const auto& [channel, bytes] : inner.sent) reliable += channel == net::Channel::Reliable;
  EXPECT_EQ(reliable, 100);
  // A quarter of 4000 is 1000. The spread of independent drops is about 27, so 120 leaves ample
  // room.
  EXPECT_NEAR(lossy.Dropped(), 1000, 120);
  // Each packet is either passed on or counted as dropped, never both.
  EXPECT_EQ(static_cast<int>(inner.sent.size()) + lossy.Dropped(), 4100);
}

TEST(LossyTransportTest, HoldsEverythingBackInOrderUntilDue) {
  RecordingTransport inner;
  net::LossyTransport lossy(inner, 40, 0.0, 7);
  lossy.Send(1, net::Channel::Reliable, "first");
  lossy.Send(1, net::Channel::Commands, "second");
  // The disconnect has to wait its turn too; overtaking the held packets would cut them off.
  lossy.Disconnect(1);
  EXPECT_TRUE(inner.sent.empty());
  EXPECT_FALSE(lossy.Idle());
  // Held packets are passed on by Poll once due. The two-second limit turns a queue that never
  // empties into a failed check instead of a hang.
  const auto start = std::chrono::steady_clock::now();
  net::TransportEvent event;
  while (!lossy.Idle() && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) lossy.Poll(event, 10);
  const auto took = std::chrono::steady_clock::now() - start;
  // An ASSERT, since the next lines index into the list.
  ASSERT_EQ(inner.sent.size(), 2u);
  EXPECT_EQ(inner.sent[0].second, "first");
  EXPECT_EQ(inner.sent[1].second, "second");
  EXPECT_TRUE(inner.disconnected);
  // Less than the 40 ms asked for, because the clock here starts after the sends, when part of the
  // delay may already have passed.
  EXPECT_GE(took, std::chrono::milliseconds(35));
}

}  // namespace
