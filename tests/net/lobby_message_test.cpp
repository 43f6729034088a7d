// The lobby's messages and room codes: every kind reads back as written, damaged bytes are refused,
// and what a player types is read as the code it means.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lobby/lobby_test_support.h"
#include "net/lobby_message.h"
#include "net/room_code.h"

namespace {

using lobby_test::Secret;

net::RoomList FullPage() {
  net::RoomList list{3, 9, {}};
  for (std::size_t i = 0; i < net::kPublicRoomsPerPage; ++i) {
    list.rooms.push_back({"K7MQ2P", std::string(net::kMaxRoomName, 'n'), net::RoomStage::Playing, 9, 10, 0xFFFFFFFFu});
  }
  return list;
}

std::vector<net::LobbyMessage> OneOfEach() {
  net::LobbyCookie cookie;
  cookie.fill(0xC0);
  net::Paired paired{"K7MQ2P", {0x7F000001u, 40001}, std::string("\x12\x34", 2), {}, "relay.example:3478",
                     "1767225600", "JVjZgBvTY8Arq7fSBAcAg1fPvgw="};
  paired.key.fill(0x5A);
  return {net::LobbyHello{},
          net::CookieGiven{cookie},
          net::CreateRoom{cookie, Secret(1), std::string(net::kMaxPeerBlob, 'b')},
          net::JoinRoom{cookie, Secret(2), "K7MQ2P", "x"},
          net::AwaitPeer{cookie, Secret(3), "ABCDEF"},
          net::LeaveRoom{cookie, Secret(4), "234567"},
          net::RoomOpen{"ZZZZZZ"},
          paired,
          net::LobbyRefusal{net::LobbyRefusalReason::RoomTaken, "K7MQ2P"},
          net::LobbyRefusal{net::LobbyRefusalReason::StaleCookie, ""},
          net::RelayAsk{cookie, Secret(5)},
          net::RelayGiven{"relay.example:3478", "1767225600", "JVjZgBvTY8Arq7fSBAcAg1fPvgw="},
          net::StreamTerms{cookie, Secret(5), "K7MQ2P", 0x0123456789ABCDEFull, 2400, {"score1=2", "zoom=0.5"}},
          net::StreamTicks{cookie, Secret(6), "K7MQ2P", 41, true, {{0x4BFF, 256}, {0x155, 1}}},
          net::StreamHeld{"K7MQ2P", 1234567},
          net::WatchRoom{cookie, Secret(7), "K7MQ2P", true, 99},
          net::WatchTerms{"K7MQ2P", 7, 0, {}},
          net::WatchTicks{"K7MQ2P", 280, 9000, false, std::vector<net::TickRun>(net::kMaxStreamRuns, {0x3FF, 256})},
          net::LobbyRefusal{net::LobbyRefusalReason::RoomWatched, "K7MQ2P"},
          net::ReportRoom{cookie, Secret(5), {"K7MQ2P", "Ana's room", net::RoomStage::Waiting, 3, 4, 125}},
          net::ListRooms{cookie, 7},
          net::RoomList{},
          FullPage()};
}

TEST(LobbyMessage, EveryKindReadsBackAsWritten) {
  for (const net::LobbyMessage& message : OneOfEach()) {
    const std::string bytes = net::EncodeLobby(message);
    net::LobbyMessage read;
    ASSERT_TRUE(net::DecodeLobby(bytes, read)) << "kind " << message.index();
    EXPECT_EQ(read.index(), message.index());
    EXPECT_EQ(net::EncodeLobby(read), bytes) << "kind " << message.index();
  }
}

TEST(LobbyMessage, DamagedOrForeignBytesAreRefused) {
  for (const net::LobbyMessage& message : OneOfEach()) {
    const std::string bytes = net::EncodeLobby(message);
    net::LobbyMessage read;
    EXPECT_FALSE(net::DecodeLobby(bytes.substr(0, bytes.size() - 1), read)) << "cut, kind " << message.index();
    EXPECT_FALSE(net::DecodeLobby(bytes + '\0', read)) << "longer, kind " << message.index();
    std::string otherVersion = bytes;
    otherVersion[4] = static_cast<char>(net::kLobbyProtocolVersion + 1);
    EXPECT_FALSE(net::DecodeLobby(otherVersion, read)) << "version, kind " << message.index();
  }
  net::LobbyMessage read;
  EXPECT_FALSE(net::DecodeLobby("GB\x02\x01", read)) << "a match packet";
  std::string unknownType = net::EncodeLobby(net::RoomOpen{"ABCDEF"});
  unknownType[5] = 99;
  EXPECT_FALSE(net::DecodeLobby(unknownType, read));
  std::string badCode = net::EncodeLobby(net::RoomOpen{"ABCDEF"});
  badCode[6] = 'O';
  EXPECT_FALSE(net::DecodeLobby(badCode, read)) << "a letter outside the alphabet";
  std::string badReason = net::EncodeLobby(net::LobbyRefusal{net::LobbyRefusalReason::NoRoom, ""});
  badReason[6] = 100;
  EXPECT_FALSE(net::DecodeLobby(badReason, read));
  std::string paddedHello = net::EncodeLobby(net::LobbyHello{});
  paddedHello.back() = 1;
  EXPECT_FALSE(net::DecodeLobby(paddedHello, read)) << "a hello's padding is zeros";
}

TEST(LobbyMessage, NoAnswerBeforeTheHandshakeOutgrowsItsRequest) {
  net::LobbyCookie cookie{};
  const std::size_t hello = net::EncodeLobby(net::LobbyHello{}).size();
  EXPECT_EQ(hello, net::kLobbyHelloBytes);
  EXPECT_LE(net::EncodeLobby(net::CookieGiven{cookie}).size(), hello);
  const std::size_t smallestRequest = net::EncodeLobby(net::RelayAsk{cookie, {}}).size();
  EXPECT_LE(smallestRequest, net::EncodeLobby(net::AwaitPeer{cookie, {}, "ABCDEF"}).size());
  EXPECT_LE(net::EncodeLobby(net::LobbyRefusal{net::LobbyRefusalReason::StaleCookie, ""}).size(), smallestRequest);
}

TEST(LobbyMessage, AFullPageOfRoomsFitsOneDatagram) {
  EXPECT_LE(net::EncodeLobby(FullPage()).size(), net::kMaxLobbyDatagram);
  net::RoomList tooMany = FullPage();
  tooMany.rooms.push_back(tooMany.rooms[0]);
  net::LobbyMessage read;
  ASSERT_TRUE(net::DecodeLobby(net::EncodeLobby(tooMany), read));
  EXPECT_EQ(std::get<net::RoomList>(read).rooms.size(), net::kPublicRoomsPerPage) << "written cut to a page";
  std::string claimsMore = net::EncodeLobby(net::RoomList{});
  claimsMore.back() = static_cast<char>(net::kPublicRoomsPerPage + 1);
  EXPECT_FALSE(net::DecodeLobby(claimsMore, read));
}

TEST(LobbyMessage, RoomNamesAreSanitised) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ana's room", "Ana's room"},
      {"  two   spaces  ", "two spaces"},
      {"bell\a and\r\nnewline", "bell and newline"},
      {"caf\xc3\xa9 \x1b[31mred", "caf [31mred"},
      {std::string(40, 'x'), std::string(net::kMaxRoomName, 'x')},
      {std::string(23, 'x') + " y", std::string(23, 'x')},
      {"\t\x7f", ""},
  };
  for (const auto& [typed, kept] : cases) EXPECT_EQ(net::SanitisedRoomName(typed), kept) << typed;
  // A name the lobby would not have kept is refused as it is read: the list never shows one.
  std::string sent = net::EncodeLobby(net::RoomList{0, 1, {{"K7MQ2P", "plain", net::RoomStage::Waiting, 0, 0, 0}}});
  sent[sent.find("plain")] = '\n';
  net::LobbyMessage read;
  EXPECT_FALSE(net::DecodeLobby(sent, read));
}

TEST(LobbyMessage, RefusalsInPlainWords) {
  EXPECT_EQ(net::RefusalText({net::LobbyRefusalReason::NoRoom, "K7MQ2P"}), "No room has the code K7M-Q2P");
  EXPECT_EQ(net::RefusalText({net::LobbyRefusalReason::HostLeft, "K7MQ2P"}), "The host of room K7M-Q2P has left");
}

TEST(RoomCode, AlphabetHasThirtyTwoCharactersAndNoLookAlikes) {
  const std::set<char> distinct(net::kRoomCodeAlphabet.begin(), net::kRoomCodeAlphabet.end());
  EXPECT_EQ(distinct.size(), 32u);
  for (char lookAlike : {'0', 'O', '1', 'I'}) EXPECT_EQ(distinct.count(lookAlike), 0u) << lookAlike;
  EXPECT_EQ(net::RoomCodeFrom({0, 31, 32, 1, 2, 3}), "2Z2345");
  EXPECT_EQ(net::ShowRoomCode("K7MQ2P"), "K7M-Q2P");
}

TEST(RoomCode, ReadsWhatAPlayerTyped) {
  struct Case {
    const char* typed;
    const char* code;  // null: not a code
  };
  const Case cases[] = {
      {"K7M-Q2P", "K7MQ2P"}, {"k7m-q2p", "K7MQ2P"}, {" K7M Q2P ", "K7MQ2P"}, {"K7MQ2P", "K7MQ2P"},
      {"K7M-Q2", nullptr},   {"K7M-Q2PX", nullptr}, {"K0M-Q2P", nullptr},  {"KOM-Q2P", nullptr},
      {"K1M-Q2P", nullptr},  {"", nullptr},         {"K7M_Q2P", nullptr},
  };
  for (const Case& c : cases) {
    std::string code = "unchanged";
    EXPECT_EQ(net::ReadRoomCode(c.typed, code), c.code != nullptr) << c.typed;
    EXPECT_EQ(code, c.code ? c.code : "unchanged") << c.typed;
  }
}

}  // namespace
