// The ICE offer handed over through the lobby: it reads back as written, the largest fits the lobby's
// hand-over, and whatever is out of its bounds is refused before libnice could see it.
#include <gtest/gtest.h>

#include <string>

#include "net/ice_offer.h"

namespace {

net::IceOffer Offer() {
  return {"Ab3+",
          "0123456789abcdefABCD/+",
          {{net::IceCandidateKind::Host, "1", 2130706431u, {0x0A000114u, 40000}},
           {net::IceCandidateKind::ServerReflexive, "2", 1694498815u, {0xCB00710Bu, 40000}},
           {net::IceCandidateKind::Relayed, "3", 16777215u, {0xCB007101u, 49152}}}};
}

std::string Bytes(const net::IceOffer& offer) {
  std::string bytes;
  EXPECT_TRUE(net::EncodeIceOffer(offer, bytes));
  return bytes;
}

TEST(IceOffer, ReadsBackAsWritten) {
  net::IceOffer largest;
  largest.ufrag = std::string(net::kMaxIceUfrag, 'u');
  largest.password = std::string(net::kMaxIcePassword, 'p');
  largest.candidates.assign(net::kMaxIceCandidates, {net::IceCandidateKind::PeerReflexive,
                                                     std::string(net::kMaxIceFoundation, 'f'), ~0u, {~0u, 65535}});
  for (const net::IceOffer& offer : {Offer(), largest, net::IceOffer{"abcd", std::string(22, 'x'), {}}}) {
    const std::string bytes = Bytes(offer);
    EXPECT_LE(bytes.size(), net::kMaxPeerBlob);
    net::IceOffer read;
    ASSERT_TRUE(net::DecodeIceOffer(bytes, read));
    EXPECT_EQ(read, offer);
  }
}

TEST(IceOffer, OutOfBoundsIsRefused) {
  struct Case {
    const char* what;
    void (*spoil)(net::IceOffer&);
  };
  const Case cases[] = {
      {"a short ufrag", [](net::IceOffer& o) { o.ufrag = "abc"; }},
      {"a long password", [](net::IceOffer& o) { o.password.assign(net::kMaxIcePassword + 1, 'p'); }},
      {"a space in the password", [](net::IceOffer& o) { o.password[3] = ' '; }},
      {"a colon in the ufrag, which would split the checks' user name", [](net::IceOffer& o) { o.ufrag[1] = ':'; }},
      {"an empty foundation", [](net::IceOffer& o) { o.candidates[0].foundation.clear(); }},
      {"too many candidates",
       [](net::IceOffer& o) { o.candidates.resize(net::kMaxIceCandidates + 1, o.candidates[0]); }},
  };
  for (const Case& c : cases) {
    net::IceOffer offer = Offer();
    c.spoil(offer);
    std::string bytes = "kept";
    EXPECT_FALSE(net::EncodeIceOffer(offer, bytes)) << c.what;
    EXPECT_EQ(bytes, "kept") << c.what;
  }
}

TEST(IceOffer, DamagedBytesAreRefused) {
  const std::string good = Bytes(Offer());
  const std::size_t firstCandidate = 4 + 1 + 1 + 4 + 1 + 22 + 1;
  struct Case {
    const char* what;
    std::size_t at;
    char value;
  };
  const Case cases[] = {
      {"another magic", 0, 'X'},
      {"another version", 4, 2},
      {"a ufrag longer than the bytes", 5, 100},
      {"a character outside ICE's", 7, '\n'},
      {"more candidates than an offer holds", firstCandidate - 1, static_cast<char>(net::kMaxIceCandidates + 1)},
      {"an unknown kind", firstCandidate, 9},
  };
  net::IceOffer read;
  for (const Case& c : cases) {
    std::string bytes = good;
    bytes[c.at] = c.value;
    EXPECT_FALSE(net::DecodeIceOffer(bytes, read)) << c.what;
  }
  EXPECT_FALSE(net::DecodeIceOffer(good + '\0', read)) << "bytes after the last candidate";
  EXPECT_FALSE(net::DecodeIceOffer(good.substr(0, good.size() - 1), read)) << "cut";
  std::string noPort = good;
  noPort[noPort.size() - 1] = noPort[noPort.size() - 2] = 0;
  EXPECT_FALSE(net::DecodeIceOffer(noPort, read)) << "port 0";
  // A game of before hands over its port alone.
  EXPECT_FALSE(net::DecodeIceOffer(std::string("\x92\x60", 2), read));
}

}  // namespace
