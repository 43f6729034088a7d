// The seal on the players' datagrams: what one side seals the other opens, and a datagram that was
// damaged, forged, replayed, reflected, cut or is older than the window is refused and counted by why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/packet_seal.h"

namespace {

net::MatchKey KeyOf(std::uint8_t first) {
  net::MatchKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(first + 7 * i);
  return key;
}

struct SealPair {
  net::PacketSeal host{KeyOf(1), net::Side::Host};
  net::PacketSeal joiner{KeyOf(1), net::Side::Joiner};
};

TEST(PacketSeal, EachSideOpensWhatTheOtherSealed) {
  SealPair pair;
  for (const std::string& datagram : {std::string("GB keys"), std::string(), std::string(1100, '\xff')}) {
    const std::string sealed = pair.host.Seal(datagram);
    EXPECT_EQ(sealed.size(), datagram.size() + net::PacketSeal::kOverhead);
    EXPECT_EQ(sealed.substr(net::PacketSeal::kCounterBytes, datagram.size()), datagram);
    std::string opened = "left over";
    ASSERT_TRUE(pair.joiner.Open(sealed, opened));
    EXPECT_EQ(opened, datagram);
    ASSERT_TRUE(pair.host.Open(pair.joiner.Seal(datagram), opened));
    EXPECT_EQ(opened, datagram);
  }
  EXPECT_EQ(pair.host.Refused().Total(), 0u);
  EXPECT_EQ(pair.joiner.Refused().Total(), 0u);
}

TEST(PacketSeal, DamagedForeignOrReflectedDatagramsAreForged) {
  SealPair pair;
  const std::string sealed = pair.host.Seal("the host's keys for tick 40");
  std::vector<std::string> bad;
  // One flipped bit anywhere: in the counter, the bytes or the tag.
  for (std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, sealed.size() / 2, sealed.size() - 1}) {
    std::string flipped = sealed;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
    bad.push_back(flipped);
  }
  bad.push_back(sealed.substr(0, sealed.size() - 1));                  // cut by a byte
  bad.push_back(sealed + "x");                                         // one byte added
  bad.push_back(net::PacketSeal(KeyOf(2), net::Side::Host).Seal("x")); // another match's key
  std::string opened;
  for (const std::string& datagram : bad) EXPECT_FALSE(pair.joiner.Open(datagram, opened));
  // Sent back at the host, its own datagram does not open: the directions have their own keys.
  EXPECT_FALSE(pair.host.Open(sealed, opened));
  EXPECT_EQ(pair.joiner.Refused().forged, bad.size());
  EXPECT_EQ(pair.host.Refused().forged, 1u);
  // None of them moved the window: the real one still opens.
  EXPECT_TRUE(pair.joiner.Open(sealed, opened));
}

TEST(PacketSeal, TooShortToHoldCounterAndTag) {
  SealPair pair;
  const std::string sealed = pair.host.Seal("");
  std::string opened;
  for (std::size_t size : {std::size_t{0}, std::size_t{8}, net::PacketSeal::kOverhead - 1})
    EXPECT_FALSE(pair.joiner.Open(sealed.substr(0, size), opened)) << size;
  EXPECT_EQ(pair.joiner.Refused().tooShort, 3u);
  EXPECT_EQ(pair.joiner.Refused().Total(), 3u);
}

// Counters opened in this order, and whether each is let through.
struct WindowCase {
  const char* name;
  std::vector<std::uint64_t> counters;
  std::vector<bool> opened;
  net::SealRefusals refused;
};

class PacketSealWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(PacketSealWindow, OpensEachCounterOnceWithinTheWindow) {
  const WindowCase& c = GetParam();
  net::PacketSeal host(KeyOf(3), net::Side::Host);
  net::PacketSeal joiner(KeyOf(3), net::Side::Joiner);
  std::uint64_t last = 0;
  for (std::uint64_t counter : c.counters) last = std::max(last, counter);
  std::vector<std::string> sealed;
  for (std::uint64_t i = 0; i <= last; ++i) sealed.push_back(host.Seal("tick " + std::to_string(i)));
  std::string opened;
  for (std::size_t i = 0; i < c.counters.size(); ++i) {
    EXPECT_EQ(joiner.Open(sealed[c.counters[i]], opened), c.opened[i]) << "counter " << c.counters[i];
    if (c.opened[i]) {
      EXPECT_EQ(opened, "tick " + std::to_string(c.counters[i]));
    }
  }
  EXPECT_EQ(joiner.Refused().replayed, c.refused.replayed);
  EXPECT_EQ(joiner.Refused().tooOld, c.refused.tooOld);
  EXPECT_EQ(joiner.Refused().Total(), c.refused.replayed + c.refused.tooOld);
}

constexpr std::uint64_t kWindow = net::PacketSeal::kReplayWindow;

INSTANTIATE_TEST_SUITE_P(
    Cases, PacketSealWindow,
    testing::Values(
        WindowCase{"InOrder", {0, 1, 2, 3}, {true, true, true, true}, {}},
        WindowCase{"ReplayedRightAway", {0, 0, 1, 1}, {true, false, true, false}, {0, 0, 2, 0}},
        WindowCase{"Reordered", {3, 1, 0, 2, 1, 3}, {true, true, true, true, false, false}, {0, 0, 2, 0}},
        WindowCase{"FirstOneLate", {5, 0}, {true, true}, {}},
        WindowCase{"AtTheWindowsEdge", {kWindow - 1, 0, 0}, {true, true, false}, {0, 0, 1, 0}},
        WindowCase{"PastTheWindow", {kWindow, 0, 1}, {true, false, true}, {0, 0, 0, 1}},
        // A jump past the whole window forgets it; the counters behind stay refused as too old.
        WindowCase{"JumpClearsTheWindow",
                   {2, 3 * kWindow, 2, 3 * kWindow - 1, 2 * kWindow, 2 * kWindow + 1},
                   {true, true, false, true, false, true},
                   {0, 0, 0, 2}},
        // The slots a counter skips are cleared: the counters they stood for a window ago are not
        // taken for the ones now in them.
        WindowCase{"SkippedSlotsFreed",
                   {0, 1, 1000, kWindow + 6, kWindow, kWindow + 1, kWindow + 1},
                   {true, true, true, true, true, true, false},
                   {0, 0, 1, 0}}),
    [](const testing::TestParamInfo<WindowCase>& param) { return std::string(param.param.name); });

}  // namespace
