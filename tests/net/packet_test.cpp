// The online messages: every kind reads back as written, and damaged or foreign bytes are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "net/packet.h"

namespace {

// A message's first bytes: the magic, this protocol version and the kind.
std::string Head(char kind) { return std::string{'G', 'B', static_cast<char>(net::kProtocolVersion), kind}; }

// Writes one message of each kind to bytes with Encode and reads it back with Decode, then feeds
// Decode bytes that are cut, lengthened, altered or foreign. SampleCommands fills the largest
// message with telling values, such as a negative advantage and a sentMs close to the 32-bit
// limit, so that a lost sign or a narrowed field shows. OneOfEach supplies the whole set to the
// round trip and to the length checks, so a new message kind belongs in its list.
net::Commands SampleCommands() {
  net::Commands m;
  m.session = 0xA1B2C3D4u;
  m.tick = 1234;
  m.advantage = -13;
  m.received = 1230;
  m.sentMs = 0xFFFFFFF0u;
  m.echoMs = 77;
  m.echoAgeMs = 12;
  m.firstTick = 1220;
  m.records = {{PlayerCommands{true, false, true, false, true}, 0}, {PlayerCommands{false, true, false, true, false}, 2}};
  m.hashesChecked = 1100;
  m.firstHashTick = 1200;
  m.hashes = {0x0123456789abcdefULL, 0xfedcba9876543210ULL};
  return m;
}

std::vector<net::Message> OneOfEach() {
  net::Presses presses{9, 40, {}};
  presses.actions.Add(PanelAction::Restart);
  presses.actions.Add(PanelAction::Pause);
  TickCommands paused;
  paused.players[0] = PlayerCommands{true, false, false, true, false};
  paused.players[1] = PlayerCommands{false, false, true, false, true};
  paused.panel.Add(PanelAction::Pause);
  paused.panel.Add(PanelAction::Restart);
  return {net::Hello{"1.0.0.1", 1, 0x0102030405060708ULL},
          net::Welcome{42, "1.0.0.1", 1, 0x1122334455667788ULL, 20000, {"score1=3", "ball.x=40"}, 0xA0B0C0D0E0F00102ULL, 900},
          net::Refuse{"the host has another version"},
          SampleCommands(),
          presses,
          net::Leave{5},
          net::Desync{6, 4000},
          net::Finished{7, 20000},
          net::Ready{8, 3, 140},
          net::History{10, 600, {TickCommands{}, paused}}};
}

TEST(PacketTest, EveryMessageReadsBackAsWritten) {
  for (const net::Message& message : OneOfEach()) {
    const std::string bytes = net::Encode(message);
    net::Message read;
    ASSERT_TRUE(net::Decode(bytes, read)) << "message kind " << message.index();
    // Comparing the bytes again covers each kind without needing an equality operator on the
    // messages.
    EXPECT_EQ(net::Encode(read), bytes) << "message kind " << message.index();
    EXPECT_EQ(read.index(), message.index());
  }
  net::Message read;
  ASSERT_TRUE(net::Decode(net::Encode(SampleCommands()), read));
  // A field that Encode left out would still give equal bytes both times, so some values are
  // checked by themselves.
  const auto& c = std::get<net::Commands>(read);
  EXPECT_EQ(c.advantage, -13);
  EXPECT_EQ(c.records[1].presses, 2);
  EXPECT_TRUE(c.records[0].keys.kick);
  EXPECT_EQ(c.hashes[1], 0xfedcba9876543210ULL);
  EXPECT_EQ(net::SessionOf(read), 0xA1B2C3D4u);
}

// A refusal names both sides' versions, each up to a text's length: it arrives whole.
TEST(PacketTest, ALongRefusalArrivesWhole) {
  const std::string reason = "the host has Gridbrawl " + std::string(net::kMaxText, '1') + " and the joiner Gridbrawl " +
                             std::string(net::kMaxText, '2') + ": both need the same to play online";
  net::Message read;
  ASSERT_TRUE(net::Decode(net::Encode(net::Refuse{reason}), read));
  EXPECT_EQ(std::get<net::Refuse>(read).reason, reason);
}

TEST(PacketTest, EveryCutOrLengthenedMessageIsRefused) {
  for (const net::Message& message : OneOfEach()) {
    const std::string bytes = net::Encode(message);
    // n stops short of the full size, so each proper prefix is tried, from the empty one to the
    // message lacking its last byte.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      net::Message read;
      EXPECT_FALSE(net::Decode(bytes.substr(0, n), read)) << "kind " << message.index() << " cut to " << n;
    }
    net::Message read;
    EXPECT_FALSE(net::Decode(bytes + '\0', read)) << "kind " << message.index() << " with a byte more";
  }
}

TEST(PacketTest, ForeignAndDamagedBytesAreRefused) {
  const std::string good = net::Encode(SampleCommands());
  auto changed = [&](std::size_t at, char value) {
    std::string bytes = good;
    bytes[at] = value;
    return bytes;
  };
  std::string tooManyPresses = good;
  // The first record's byte: key bits with 7 presses, more than one side may make.
  tooManyPresses[4 + 4 + 4 + 2 + 4 + 4 + 4 + 2 + 4 + 1] = static_cast<char>(0xE0);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another program's magic", changed(0, 'X')},
      {"another protocol version", changed(2, net::kProtocolVersion + 1)},
      {"an unknown kind", changed(3, 99)},
      {"kind 0", changed(3, 0)},
      {"more presses than a side makes", tooManyPresses},
      {"larger than any packet of ours", Head(6) + std::string(1300, '\0')},
      {"a press that is not Pause or Restart", Head(5) + std::string("\x01\0\0\0\x02\0\0\0\x01\x02", 10)},
      {"no presses at all", Head(5) + std::string("\x01\0\0\0\x02\0\0\0\x00", 9)},
      {"a past tick's key bits beyond the keys", Head(10) + std::string(8, '\0') + std::string("\x01\x20\x00\x00", 4)},
      {"a past tick with more presses than two sides make", Head(10) + std::string(8, '\0') + std::string("\x01\0\0\x09", 4) +
                                                             std::string(9, '\0')},
      {"too many settings", Head(2) + std::string(4 + 2, '\0') + std::string(1, '\0') +
                                std::string(8 + 4, '\0') + std::string(1, '\x21')},
  };
  for (const auto& c : cases) {
    net::Message read = net::Leave{123};
    EXPECT_FALSE(net::Decode(c.bytes, read)) << c.what;
    EXPECT_EQ(net::SessionOf(read), 123u) << c.what << ": a refused packet must leave the message alone";
  }
}

TEST(PacketTest, AnotherProtocolVersionIsRecognisedAsOurs) {
  std::string bytes = net::Encode(net::Hello{"9.9", 1});
  // Byte 2 holds the protocol version, after the two magic bytes. Decode refuses a foreign
  // version, so PeekProtocolVersion is what tells such a peer from another program's traffic.
  bytes[2] = 7;
  int version = 0;
  ASSERT_TRUE(net::PeekProtocolVersion(bytes, version));
  EXPECT_EQ(version, 7);
  EXPECT_FALSE(net::PeekProtocolVersion("XY\x01\x01", version));
}

// The bytes of each kind as the game wrote them when the fixture was made, one line a message: its
// kind and its bytes in hex. Encoder and decoder changed together would still agree with each other;
// this pins both to what a game already out there sends and reads. A change on purpose raises
// kProtocolVersion and makes the fixture anew.
TEST(PacketTest, EveryKindIsWrittenAndReadByteForByteAsTheFixtureHoldsIt) {
  std::ifstream fixture(GB_SOURCE_DIR "/tests/net/golden/packets.hex");

  ASSERT_TRUE(fixture) << "the fixture is missing";
  const std::vector<net::Message> messages = OneOfEach();
  std::size_t kind = 0;
  std::string hex;
  std::size_t line = 0;
  for (; fixture >> kind >> hex; ++line) {
    ASSERT_LT(line, messages.size()) << "the fixture has more lines than there are kinds";
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    EXPECT_EQ(kind, messages[line].index());
    EXPECT_EQ(net::Encode(messages[line]), bytes) << "message kind " << kind << " is written otherwise";
    net::Message read;
    ASSERT_TRUE(net::Decode(bytes, read)) << "message kind " << kind << " is no longer read";
    EXPECT_EQ(read.index(), kind);
    EXPECT_EQ(net::Encode(read), bytes) << "message kind " << kind << " reads back otherwise";
  }
  EXPECT_EQ(line, messages.size()) << "a kind has no line in the fixture";
}

// A game of the protocol before is not read, but known for ours and its version named, so that both
// players are told why they cannot play.
TEST(PacketTest, TheLastProtocolsMessagesAreRecognisedButNotRead) {
  std::ifstream fixture(GB_SOURCE_DIR "/tests/net/golden/packets-v2.hex");
  ASSERT_TRUE(fixture) << "the fixture is missing";
  std::size_t kind = 0;
  std::string hex;
  int lines = 0;
  for (; fixture >> kind >> hex; ++lines) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    net::Message read;
    EXPECT_FALSE(net::Decode(bytes, read)) << "kind " << kind;
    int version = 0;
    ASSERT_TRUE(net::PeekProtocolVersion(bytes, version)) << "kind " << kind;
    EXPECT_EQ(version, 2);
  }
  EXPECT_EQ(lines, 9);
}

// A rejoin's history is split so every message fits a packet, and read back whole and in order, also
// where ticks carry as many presses as two sides make.
TEST(PacketTest, AHistoryOfAnyLengthIsSentInPacketsThatFitAndReadBackWhole) {
  TickCommands busy;
  busy.players[1].forward = true;
  for (int i = 0; i < 2 * net::SideInput::kMaxActions; ++i) busy.panel.Add(i % 2 == 0 ? PanelAction::Pause : PanelAction::Restart);
  for (std::size_t every : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
    std::vector<TickCommands> ticks(1203);
    for (std::size_t t = 0; t < ticks.size(); ++t) {
      ticks[t].players[0].left = t % 3 == 0;
      if (every != 0 && t % every == 0) ticks[t] = busy;
    }
    std::vector<TickCommands> back;
    for (const net::History& part : net::HistoryMessages(77, ticks)) {
      const std::string bytes = net::Encode(part);
      EXPECT_LE(bytes.size(), net::kMaxPacketBytes);
      net::Message read;
      ASSERT_TRUE(net::Decode(bytes, read)) << "every " << every;
      const auto& history = std::get<net::History>(read);
      EXPECT_EQ(history.firstTick, back.size());
      back.insert(back.end(), history.records.begin(), history.records.end());
    }
    EXPECT_EQ(back, ticks) << "every " << every;
  }
  EXPECT_TRUE(net::HistoryMessages(77, {}).empty());
}

}  // namespace
