// The lobby's plain UDP socket on loopback: queued datagrams read in order without waiting, nothing
// when none is queued, and a receive queue as large as asked where the system allows it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/net/udp_socket.h"

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001u;

TEST(UdpSocket, QueuedDatagramsAreReadInOrderAndAnEmptyQueueReturnsAtOnce) {
  std::string error;
  const auto receiver = platform::UdpSocket::Bind(kLoopback, 0, error);
  const auto sender = platform::UdpSocket::Bind(kLoopback, 0, error);
  ASSERT_TRUE(receiver && sender) << error;
  const net::LobbyAddress to{kLoopback, receiver->LocalPort()};
  for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(sender->SendTo(to, text));

  net::LobbyAddress from;
  std::string bytes;
  // Loopback delivers before sendto returns, so each is queued: a bounded wait for the first only.
  ASSERT_TRUE(receiver->Receive(from, bytes, 2000));
  EXPECT_EQ(bytes, "one");
  EXPECT_EQ(from, (net::LobbyAddress{kLoopback, sender->LocalPort()}));
  for (const char* text : {"two", "three"}) {
    ASSERT_TRUE(receiver->Receive(from, bytes, 0)) << text;
    EXPECT_EQ(bytes, text);
  }
  EXPECT_FALSE(receiver->Receive(from, bytes, 0));
  EXPECT_FALSE(receiver->Receive(from, bytes, 20));
}

TEST(UdpSocket, TheReceiveQueueIsWhatWasAskedUpToTheSystemsCap) {
  std::string error;
  const auto socket = platform::UdpSocket::Bind(kLoopback, 0, error);
  ASSERT_TRUE(socket) << error;
  std::size_t cap = 0;
  std::ifstream("/proc/sys/net/core/rmem_max") >> cap;
  ASSERT_GT(cap, 0u);
  for (const std::size_t asked : {std::size_t{64 * 1024}, std::size_t{4 * 1024 * 1024}}) {
    EXPECT_EQ(socket->SetReceiveBuffer(asked), std::min(asked, cap)) << asked;
  }
}

}  // namespace
