// A host's and a joiner's clients against the lobby in memory, over a link that loses what the test
// says: they greet, ask again what got no answer, and tell a player plainly what went wrong.
#include <gtest/gtest.h>

#include <string>

#include "lobby/lobby_server.h"
#include "lobby/lobby_test_support.h"
#include "net/lobby_client.h"
#include "net/room_list_query.h"

namespace {

using lobby_test::Secret;
using lobby_test::kHost;
using lobby_test::kJoiner;

class LobbyClientTest : public ::testing::Test {
 protected:
  // One step of 50 ms: what the client has due goes to the lobby (unless lost) and its answer back.
  template <typename Client>
  void Step(Client& client, const net::LobbyAddress& from, bool lost = false) {
    nowMs += 50;
    const std::optional<std::string> due = client.Due(nowMs);
    if (!due || lost) return;
    const std::optional<std::string> answer = server.Handle(from, *due, lobby::LobbyClock{nowMs, 1767222000});
    if (answer) client.Receive(*answer, nowMs);
  }
  void StepUntilSettled(net::LobbyClient& client, const net::LobbyAddress& from) {
    for (int step = 0; step < 200 && client.GetState() == net::LobbyClient::State::Asking; ++step) Step(client, from);
  }

  lobby::LobbyServer server{lobby::LobbyConfig{"relay.test:3478", "secret", {}}, [](const std::string&) {}};
  std::uint64_t nowMs = 100000;
};

TEST_F(LobbyClientTest, AHostAndAJoinerArePairedByTheCode) {
  net::LobbyClient host = net::LobbyClient::ToHost("lobby.test", Secret(1), net::DirectBlob(24642), nowMs);
  // The first requests are lost: they go again.
  for (int step = 0; step < 10; ++step) Step(host, kHost, true);
  StepUntilSettled(host, kHost);
  ASSERT_EQ(host.GetState(), net::LobbyClient::State::Waiting) << host.Error();
  ASSERT_EQ(host.Code().size(), 6u);

  net::LobbyClient joiner = net::LobbyClient::ToJoin("lobby.test", Secret(2), host.Code(), "", nowMs);
  StepUntilSettled(joiner, kJoiner);
  ASSERT_EQ(joiner.GetState(), net::LobbyClient::State::Paired) << joiner.Error();
  std::uint16_t port = 0;
  EXPECT_TRUE(net::ReadDirectBlob(joiner.Peer().peerBlob, port));
  EXPECT_EQ(port, 24642);
  EXPECT_EQ(joiner.Peer().peer, kHost);

  for (int step = 0; step < 40 && host.GetState() == net::LobbyClient::State::Waiting; ++step) Step(host, kHost);
  ASSERT_EQ(host.GetState(), net::LobbyClient::State::Paired);
  EXPECT_EQ(host.Peer().peer, kJoiner);
  EXPECT_EQ(host.Peer().key, joiner.Peer().key);
}

TEST_F(LobbyClientTest, AWaitingHostAsksOnceASecond) {
  net::LobbyClient host = net::LobbyClient::ToHost("lobby.test", Secret(1), "", nowMs);
  StepUntilSettled(host, kHost);
  int asked = 0;
  for (int step = 0; step < 100; ++step) {  // 5 s
    nowMs += 50;
    if (host.Due(nowMs)) ++asked;
  }
  EXPECT_EQ(asked, 5);
}

TEST_F(LobbyClientTest, APlayerIsToldWhatWentWrong) {
  net::LobbyClient unknown = net::LobbyClient::ToJoin("lobby.test", Secret(2), "K7MQ2P", "", nowMs);
  StepUntilSettled(unknown, kJoiner);
  EXPECT_EQ(unknown.GetState(), net::LobbyClient::State::Failed);
  EXPECT_EQ(unknown.Error(), "No room has the code K7M-Q2P");

  net::LobbyClient unheard = net::LobbyClient::ToJoin("lobby.test:24643", Secret(2), "K7MQ2P", "", nowMs);
  for (int step = 0; step < 200 && unheard.GetState() == net::LobbyClient::State::Asking; ++step) {
    Step(unheard, kJoiner, true);
  }
  EXPECT_EQ(unheard.GetState(), net::LobbyClient::State::Failed);
  EXPECT_EQ(unheard.Error(), "The lobby at lobby.test:24643 does not answer");
}

// Through ICE both need the relay before their blobs can be made: each stops with the credentials, and
// the room goes on once the blob is handed over, as slowly as gathering takes.
TEST_F(LobbyClientTest, TheRelayComesBeforeTheRoom) {
  net::LobbyClient host = net::LobbyClient::ToHost("lobby.test", Secret(1), "", nowMs);
  host.AskRelayFirst();
  StepUntilSettled(host, kHost);
  ASSERT_EQ(host.GetState(), net::LobbyClient::State::Relayed) << host.Error();
  EXPECT_EQ(host.Relay().turnServer, "relay.test:3478");
  EXPECT_FALSE(host.Relay().turnUser.empty());
  EXPECT_FALSE(host.Relay().turnPassword.empty());
  nowMs += 2 * net::LobbyClient::kGiveUpMs;  // a slow gathering is not the lobby's silence
  EXPECT_FALSE(host.Due(nowMs));
  host.HandOver("host's offer", nowMs);
  StepUntilSettled(host, kHost);
  ASSERT_EQ(host.GetState(), net::LobbyClient::State::Waiting) << host.Error();

  net::LobbyClient joiner = net::LobbyClient::ToJoin("lobby.test", Secret(2), host.Code(), "", nowMs);
  joiner.AskRelayFirst();
  StepUntilSettled(joiner, kJoiner);
  ASSERT_EQ(joiner.GetState(), net::LobbyClient::State::Relayed) << joiner.Error();
  joiner.HandOver("joiner's offer", nowMs);
  StepUntilSettled(joiner, kJoiner);
  ASSERT_EQ(joiner.GetState(), net::LobbyClient::State::Paired) << joiner.Error();
  EXPECT_EQ(joiner.Peer().peerBlob, "host's offer");
  for (int step = 0; step < 40 && host.GetState() == net::LobbyClient::State::Waiting; ++step) Step(host, kHost);
  ASSERT_EQ(host.GetState(), net::LobbyClient::State::Paired);
  EXPECT_EQ(host.Peer().peerBlob, "joiner's offer");
}

TEST_F(LobbyClientTest, AStaleCookieIsAskedForAgain) {
  net::LobbyClient host = net::LobbyClient::ToHost("lobby.test", Secret(1), "", nowMs);
  StepUntilSettled(host, kHost);
  ASSERT_EQ(host.GetState(), net::LobbyClient::State::Waiting);
  nowMs += 3 * lobby::CookieMaker::kPeriodMs;
  for (int step = 0; step < 40; ++step) Step(host, kHost);
  EXPECT_EQ(host.GetState(), net::LobbyClient::State::Waiting) << host.Error();
}

}  // namespace

class PublicRoomClientTest : public LobbyClientTest {
 protected:
  // The list as a stranger's query reads it.
  std::vector<net::PublicRoom> Listed() {
    net::RoomListQuery query("lobby.test", nowMs);
    for (int step = 0; step < 200 && query.Asking(); ++step) Step(query, lobby_test::kStranger);
    EXPECT_TRUE(query.Error().empty()) << query.Error();
    return query.Rooms();
  }
  // Steps the host for that long, counting the requests it sends.
  int Keep(net::LobbyClient& host, std::uint64_t forMs) {
    int sent = 0;
    for (std::uint64_t until = nowMs + forMs; nowMs < until;) {
      nowMs += 50;
      const std::optional<std::string> due = host.Due(nowMs);
      if (!due) continue;
      ++sent;
      const std::optional<std::string> answer = server.Handle(kHost, *due, lobby::LobbyClock{nowMs, 1767222000});
      if (answer) host.Receive(*answer, nowMs);
    }
    return sent;
  }
};

TEST_F(PublicRoomClientTest, APublicHostIsListedAtOnceThenWithItsScoreWhilePlaying) {
  net::LobbyClient host = net::LobbyClient::ToHost("lobby.test", Secret(1), "", nowMs);
  host.MakePublic("Ana's\nroom");
  StepUntilSettled(host, kHost);
  Step(host, kHost);  // its first report goes right after the room's answer
  ASSERT_EQ(host.GetState(), net::LobbyClient::State::Waiting);
  EXPECT_EQ(Listed(), (std::vector<net::PublicRoom>{{host.Code(), "Ana's room", net::RoomStage::Waiting, 0, 0, 0}}));

  net::LobbyClient joiner = net::LobbyClient::ToJoin("lobby.test", Secret(2), host.Code(), "", nowMs);
  StepUntilSettled(joiner, kJoiner);
  Keep(host, 1000);
  ASSERT_EQ(host.GetState(), net::LobbyClient::State::Paired);
  host.SetScore(4, 1, 70);
  // Past the lobby's cookie and its silence limit: the host greets again when told, and reports
  // every 5 s, not every poll.
  const int sent = Keep(host, 3 * 60 * 1000);
  EXPECT_GE(sent, 36);
  EXPECT_LE(sent, 44);
  EXPECT_EQ(Listed(), (std::vector<net::PublicRoom>{{host.Code(), "Ana's room", net::RoomStage::Playing, 4, 1, 70}}));
}

TEST_F(PublicRoomClientTest, APrivateHostIsNeverListedAndAQueryReadsEveryPage) {
  net::LobbyClient hidden = net::LobbyClient::ToHost("lobby.test", Secret(99), "", nowMs);
  StepUntilSettled(hidden, kHost);
  Keep(hidden, 2000);
  EXPECT_TRUE(Listed().empty());
  const std::size_t count = net::kPublicRoomsPerPage + 5;
  for (std::size_t i = 0; i < count; ++i) {
    net::LobbyClient host = net::LobbyClient::ToHost("lobby.test", Secret(static_cast<std::uint8_t>(i)), "", nowMs);
    host.MakePublic("room " + std::to_string(10 + i));
    const net::LobbyAddress from{0x0A000000u + static_cast<std::uint32_t>(i), 5000};
    for (int step = 0; step < 10; ++step) Step(host, from);
  }
  const std::vector<net::PublicRoom> rooms = Listed();
  ASSERT_EQ(rooms.size(), count);
  EXPECT_EQ(rooms.front().name, "room 10");
  EXPECT_EQ(rooms.back().name, "room " + std::to_string(10 + count - 1));
}

TEST_F(PublicRoomClientTest, AQueryToALobbyThatDoesNotAnswerSaysSo) {
  net::RoomListQuery query("lobby.test:24643", nowMs);
  for (int step = 0; step < 200 && query.Asking(); ++step) Step(query, kHost, true);
  EXPECT_EQ(query.Error(), "The lobby at lobby.test:24643 does not answer");
  EXPECT_EQ(net::ShowPublicRoom({"K7MQ2P", "Bo", net::RoomStage::Playing, 3, 1, 95}), "K7M-Q2P  playing 3:1 after 1:35  Bo");
}
