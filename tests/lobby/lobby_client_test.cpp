// A host's and a joiner's clients against the lobby in memory, over a link that loses what the test
// says: they greet, ask again what got no answer, and tell a player plainly what went wrong.
#include <gtest/gtest.h>

#include <string>

#include "lobby/lobby_server.h"
#include "lobby/lobby_test_support.h"
#include "net/lobby_client.h"

namespace {

using lobby_test::Secret;
using lobby_test::kHost;
using lobby_test::kJoiner;

class LobbyClientTest : public ::testing::Test {
 protected:
  // One step of 50 ms: what the client has due goes to the lobby (unless lost) and its answer back.
  void Step(net::LobbyClient& client, const net::LobbyAddress& from, bool lost = false) {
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
