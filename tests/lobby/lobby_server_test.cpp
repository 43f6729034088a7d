// The lobby's rooms: a host and a joiner paired by code, every answer the same when asked again, and
// strangers (no handshake, wrong secrets, guessing, flooding) held off.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "lobby/lobby_server.h"
#include "lobby/lobby_test_support.h"
#include "lobby/public_rooms.h"
#include "lobby/turn_credentials.h"
#include "net/room_code.h"

namespace {

using lobby_test::Secret;
using lobby_test::kHost;
using lobby_test::kJoiner;
using lobby_test::kStranger;

// Runs a lobby server in memory: a request is encoded, handed to the server with a sender's
// address and the fixture's clock, and the answer is decoded again. Send carries raw bytes, Ask
// carries a message, and AskFor also insists on the kind of answer. A request beyond the hello
// needs a cookie for its sender, so Open and Join greet first, while tests about repeats or old
// cookies keep one and build the request themselves. Time stands still until a test adds to
// now.steadyMs, and Expire is then called where old rooms should go.
class LobbyServerTest : public ::testing::Test {
 protected:
  // Static, so that the server's initialiser and the tests read the same numbers. Fifty rooms are
  // few enough for a test to fill the lobby, yet more than the 40 that the test of fresh codes
  // opens. The other limits keep their defaults.
  static lobby::LobbyLimits Limits() {
    lobby::LobbyLimits limits;
    limits.maxRooms = 50;
    return limits;
  }

  // An empty result means the server stayed silent, which is not the same as a refusal, since a
  // refusal is a message. An answer that can't be decoded fails the test but doesn't stop it.
  std::optional<net::LobbyMessage> Send(const net::LobbyAddress& from, const std::string& bytes) {
    const std::optional<std::string> answer = server.Handle(from, bytes, now);
    if (!answer) return std::nullopt;
    net::LobbyMessage read;
    EXPECT_TRUE(net::DecodeLobby(*answer, read));
    return read;
  }
  std::optional<net::LobbyMessage> Ask(const net::LobbyAddress& from, const net::LobbyMessage& request) {
    return Send(from, net::EncodeLobby(request));
  }
  // Silence or another kind of answer is recorded as a failure, and a default Answer is returned
  // so that the test can run on. The number shown is the kind's index in the variant, or -1 for
  // silence.
  template <typename Answer>
  Answer AskFor(const net::LobbyAddress& from, const net::LobbyMessage& request) {
    const std::optional<net::LobbyMessage> answer = Ask(from, request);
    if (!answer || !std::holds_alternative<Answer>(*answer)) {
      ADD_FAILURE() << "answer of another kind: " << (answer ? static_cast<int>(answer->index()) : -1);
      return Answer{};
    }
    return std::get<Answer>(*answer);
  }
  net::LobbyCookie Greet(const net::LobbyAddress& from) { return AskFor<net::CookieGiven>(from, net::LobbyHello{}).cookie; }
  // Takes two exchanges, a hello for the cookie and then the request for the room. The same secret
  // must be used later to act as this room's host.
  std::string Open(const net::LobbyAddress& from, std::uint8_t secret, std::string blob = "host") {
    return AskFor<net::RoomOpen>(from, net::CreateRoom{Greet(from), Secret(secret), std::move(blob)}).code;
  }
  // For joins that the server must answer, with a pairing or a refusal, because the result is used
  // without a check for silence.
  net::LobbyMessage Join(const net::LobbyAddress& from, std::uint8_t secret, const std::string& code) {
    return *Ask(from, net::JoinRoom{Greet(from), Secret(secret), code, "joiner"});
  }
  // If the join wasn't refused, the result is StaleCookie. No caller expects that reason, so the
  // caller's own comparison fails as well.
  net::LobbyRefusalReason RefusedJoin(const net::LobbyAddress& from, std::uint8_t secret, const std::string& code) {
    const net::LobbyMessage answer = Join(from, secret, code);
    EXPECT_TRUE(std::holds_alternative<net::LobbyRefusal>(answer)) << "kind " << answer.index();
    return std::holds_alternative<net::LobbyRefusal>(answer) ? std::get<net::LobbyRefusal>(answer).reason
                                                             : net::LobbyRefusalReason::StaleCookie;
  }

  // Declared before the server, whose callback appends to it: members are built in order and
  // destroyed in reverse, so the log is there for as long as the server is.
  std::vector<std::string> log;
  lobby::LobbyServer server{lobby::LobbyConfig{"relay.test:3478", "north-secret", Limits()},
                            [this](const std::string& line) { log.push_back(line); }};
  // Steady milliseconds drive the limits, cookies and expiry, and are what the tests move. The
  // Unix seconds stay fixed and only date the relay credentials.
  lobby::LobbyClock now{5000, 1767222000};
};

TEST_F(LobbyServerTest, PairsTheHostAndTheJoinerOfACode) {
  const std::string code = Open(kHost, 1, "host-blob");
  // Before anyone joins, the host's waiting is answered with the room's own code. The same request
  // further down is answered with the pairing.
  EXPECT_EQ(AskFor<net::RoomOpen>(kHost, net::AwaitPeer{Greet(kHost), Secret(1), code}).code, code);

  const net::Paired joined = AskFor<net::Paired>(kJoiner, net::JoinRoom{Greet(kJoiner), Secret(2), code, "joiner-blob"});
  EXPECT_EQ(joined.peer, kHost);
  EXPECT_EQ(joined.peerBlob, "host-blob");
  const net::Paired hosted = AskFor<net::Paired>(kHost, net::AwaitPeer{Greet(kHost), Secret(1), code});
  EXPECT_EQ(hosted.peer, kJoiner);
  EXPECT_EQ(hosted.peerBlob, "joiner-blob");
  EXPECT_EQ(hosted.key, joined.key);
  // Two keys that were never filled in would also be equal, so the shared key must differ from the
  // default one too.
  EXPECT_NE(hosted.key, net::MatchKey{});

  // Credentials run for an hour from the server's Unix time: 1767222000 + 3600 = 1767225600. Both
  // players and the stranger asking below must get this same pair.
  const lobby::TurnCredentials expected = lobby::MakeTurnCredentials("north-secret", now.unixSeconds + 3600);
  for (const net::Paired& side : {joined, hosted}) {
    EXPECT_EQ(side.turnServer, "relay.test:3478");
    EXPECT_EQ(side.turnUser, expected.user);
    EXPECT_EQ(side.turnPassword, expected.password);
  }
  // Asked before a room, as a game going through ICE does, the relay is the same.
  const net::RelayGiven relay = AskFor<net::RelayGiven>(kStranger, net::RelayAsk{Greet(kStranger), Secret(3)});
  EXPECT_EQ(relay.turnServer, "relay.test:3478");
  EXPECT_EQ(relay.turnUser, expected.user);
  EXPECT_EQ(relay.turnPassword, expected.password);
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("north-secret"), std::string::npos) << line;
    EXPECT_EQ(line.find(expected.password), std::string::npos) << line;
  }
}

TEST_F(LobbyServerTest, AnswersARequestAskedAgainAsBefore) {
  const net::LobbyCookie cookie = Greet(kHost);
  const std::string code = AskFor<net::RoomOpen>(kHost, net::CreateRoom{cookie, Secret(1), "h"}).code;
  // The same secret finds the room already open instead of making a second one, so a host whose
  // answer was lost can simply ask again.
  EXPECT_EQ(AskFor<net::RoomOpen>(kHost, net::CreateRoom{cookie, Secret(1), "h"}).code, code);
  EXPECT_EQ(server.Rooms(), 1u);
  const net::Paired first = std::get<net::Paired>(Join(kJoiner, 2, code));
  const net::Paired again = std::get<net::Paired>(Join(kJoiner, 2, code));
  EXPECT_EQ(again.key, first.key);
  // The seat belongs to the joiner's secret. A third party with the right code but another secret
  // is turned away.
  EXPECT_EQ(RefusedJoin(kStranger, 3, code), net::LobbyRefusalReason::RoomTaken);
}

TEST_F(LobbyServerTest, AskingAgainTakesNothingFromTheLimitsAndIsAnsweredPastThem) {
  const lobby::LobbyLimits limits = Limits();
  const net::LobbyCookie cookie = Greet(kHost);
  const std::string code = AskFor<net::RoomOpen>(kHost, net::CreateRoom{cookie, Secret(1), "h"}).code;
  // As many repeats as the whole burst allows. If they were charged, the new rooms opened next
  // would already be refused.
  for (int again = 0; again < limits.createBurst; ++again) {
    EXPECT_EQ(AskFor<net::RoomOpen>(kHost, net::CreateRoom{cookie, Secret(1), "h"}).code, code) << again;
  }
  // Starts at 1 because the first room took one from the burst. The loop uses up the rest, so the
  // request after it is the first one over the limit.
  for (int room = 1; room < limits.createBurst; ++room) Open(kHost, static_cast<std::uint8_t>(10 + room));
  EXPECT_EQ(AskFor<net::LobbyRefusal>(kHost, net::CreateRoom{cookie, Secret(99), "h"}).reason,
            net::LobbyRefusalReason::TooManyRequests);
  EXPECT_EQ(AskFor<net::RoomOpen>(kHost, net::CreateRoom{cookie, Secret(1), "h"}).code, code)
      << "past the limit, the host's own room still";

  const net::Paired first = std::get<net::Paired>(Join(kJoiner, 2, code));
  for (int again = 0; again < limits.joinBurst; ++again) {
    EXPECT_TRUE(std::holds_alternative<net::Paired>(Join(kJoiner, 2, code))) << again;
  }
  // The first join took one attempt and these wrong codes take the others. Had the repeats above
  // been charged, the guesses would get TooManyRequests instead of NoRoom.
  for (int guess = 1; guess < limits.joinBurst; ++guess) {
    EXPECT_EQ(RefusedJoin(kJoiner, 2, "ZZZZZZ"), net::LobbyRefusalReason::NoRoom) << guess;
  }
  // Same address and right code but a new secret, so this is a new attempt and is refused. The
  // next join differs only in its secret, which already holds the seat.
  EXPECT_EQ(RefusedJoin(kJoiner, 3, code), net::LobbyRefusalReason::TooManyRequests);
  const net::LobbyMessage seatedAgain = Join(kJoiner, 2, code);
  ASSERT_TRUE(std::holds_alternative<net::Paired>(seatedAgain)) << "past the limit, the joiner's own seat still";
  EXPECT_EQ(std::get<net::Paired>(seatedAgain).key, first.key);
}

TEST_F(LobbyServerTest, CodesAreFreshAndFromTheAlphabet) {
  std::set<std::string> codes;
  for (std::uint8_t host = 0; host < 40; ++host) {
    const net::LobbyAddress from{0x0A000000u + host, 1000};
    const std::string code = Open(from, host);
    std::string read;
    // Reading the code must give it back unchanged, so a code is handed out in the very form that
    // the reader produces.
    EXPECT_TRUE(net::ReadRoomCode(code, read) && read == code) << code;
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 40u);
}

TEST_F(LobbyServerTest, OnlyTheHostsSecretKeepsOrSeesItsRoom) {
  const std::string code = Open(kHost, 1);
  const auto stolen = AskFor<net::LobbyRefusal>(kStranger, net::AwaitPeer{Greet(kStranger), Secret(9), code});
  // A wrong secret gets the same reason as a join with an unknown code, so the answer doesn't tell
  // a stranger that the room exists.
  EXPECT_EQ(stolen.reason, net::LobbyRefusalReason::NoRoom);
  // Leaving is never answered, so the silence proves nothing by itself. The join that follows
  // shows that the room is still open.
  EXPECT_FALSE(Ask(kStranger, net::LeaveRoom{Greet(kStranger), Secret(9), code}));
  EXPECT_TRUE(std::holds_alternative<net::Paired>(Join(kJoiner, 2, code)));
}

TEST_F(LobbyServerTest, ARoomLeftRefusesJoinersAndExpiresTenMinutesLater) {
  const std::string silent = Open(kHost, 1);
  const std::string left = Open(kHost, 2);
  EXPECT_FALSE(Ask(kHost, net::LeaveRoom{Greet(kHost), Secret(2), left}));
  EXPECT_EQ(RefusedJoin(kJoiner, 3, left), net::LobbyRefusalReason::HostLeft);
  // One millisecond short of the host's allowed silence, so the room can still be joined.
  now.steadyMs += lobby::kHostSilentMs - 1;
  EXPECT_TRUE(std::holds_alternative<net::Paired>(Join(kJoiner, 4, silent)));
  const std::string unjoined = Open(kHost, 5);
  now.steadyMs += lobby::kHostSilentMs;
  EXPECT_EQ(RefusedJoin(kJoiner, 6, unjoined), net::LobbyRefusalReason::HostLeft);

  // Call the silence limit S, the keeping time K, and the first Open time 0. The clock now reaches
  // K + S - 1. The room left by request was given up at 0, so its K has passed. The silent one
  // reached S of silence at S, which is K - 1 ago, and the unjoined one at 2S - 1, so both are
  // kept.
  now.steadyMs += lobby::kRoomKeptMs - lobby::kHostSilentMs;
  server.Expire(now.steadyMs);
  EXPECT_EQ(server.Rooms(), 2u) << "the room left by request is gone, those left by silence are not yet";
  // Now at K + 2S - 1, exactly K after the unjoined room's host had been silent for S, so the last
  // two rooms go. A join then gets NoRoom where it got HostLeft before.
  now.steadyMs += lobby::kHostSilentMs;
  server.Expire(now.steadyMs);
  EXPECT_EQ(server.Rooms(), 0u);
  EXPECT_EQ(RefusedJoin(kJoiner, 6, unjoined), net::LobbyRefusalReason::NoRoom);
}

TEST_F(LobbyServerTest, NothingBeyondAHelloIsAnsweredWithoutTheAddressesCookie) {
  const net::LobbyCookie hostCookie = Greet(kHost);
  // Sent from another address (a forged source), the cookie does not hold: the refusal is no larger
  // than what came, and changes nothing.
  const std::string request = net::EncodeLobby(net::CreateRoom{hostCookie, Secret(1), ""});
  // Calls the server directly because the size of the raw answer matters here, and Send would only
  // return the decoded message.
  const std::optional<std::string> answer = server.Handle(kStranger, request, now);
  ASSERT_TRUE(answer);
  EXPECT_LE(answer->size(), request.size());
  EXPECT_EQ(server.Rooms(), 0u);
  // Answers and foreign bytes get nothing back at all.
  EXPECT_FALSE(Ask(kStranger, net::RoomOpen{"ABCDEF"}));
  EXPECT_FALSE(Send(kStranger, "GB\x02\x00hello"));
  // One byte over the largest datagram is dropped without a reply.
  EXPECT_FALSE(Send(kStranger, std::string(net::kMaxLobbyDatagram + 1, 'x')));
  // A cookie lasts its minute and the next, no longer.
  now.steadyMs += 2 * lobby::CookieMaker::kPeriodMs;
  // Two whole periods later the cookie is too old, wherever in its own period it was made. It
  // comes from the right address this time, so its age alone is the cause.
  EXPECT_EQ(AskFor<net::LobbyRefusal>(kHost, net::CreateRoom{hostCookie, Secret(1), ""}).reason,
            net::LobbyRefusalReason::StaleCookie);
}

TEST_F(LobbyServerTest, GuessingCodesIsSlowedForEachAddress) {
  const std::string code = Open(kHost, 1);
  const lobby::LobbyLimits limits = Limits();
  for (int guess = 0; guess < limits.joinBurst; ++guess) {
    EXPECT_EQ(RefusedJoin(kStranger, 9, "ZZZZZZ"), net::LobbyRefusalReason::NoRoom) << guess;
  }
  // The right code gets the same refusal as a wrong one would, so a guesser past the burst learns
  // nothing from trying it.
  EXPECT_EQ(RefusedJoin(kStranger, 9, code), net::LobbyRefusalReason::TooManyRequests)
      << "past the burst even the right code waits";
  EXPECT_TRUE(std::holds_alternative<net::Paired>(Join(kJoiner, 2, code))) << "another address is not held up";
  // One refill interval gives back one attempt, not the whole burst.
  now.steadyMs += limits.joinRefillMs;
  EXPECT_EQ(RefusedJoin(kStranger, 9, "ZZZZZZ"), net::LobbyRefusalReason::NoRoom) << "one more after the refill";
  const auto floods = std::count_if(log.begin(), log.end(), [](const std::string& l) {
    return l.find("too many") != std::string::npos;
  });
  EXPECT_EQ(floods, 1) << "one line per flood, not per packet";
}

TEST_F(LobbyServerTest, RoomsAreBoundedPerAddressAndInAll) {
  const lobby::LobbyLimits limits = Limits();
  for (int room = 0; room < limits.createBurst; ++room) Open(kHost, static_cast<std::uint8_t>(room));
  EXPECT_EQ(AskFor<net::LobbyRefusal>(kHost, net::CreateRoom{Greet(kHost), Secret(99), ""}).reason,
            net::LobbyRefusalReason::TooManyRequests);
  // Rooms left count until they expire, so waiting out the rate limit opens only so many.
  now.steadyMs += 10 * limits.createRefillMs;
  // Goes on from the rooms already open, so it ends with exactly maxRoomsPerAddress of them. The
  // refusal after it has the same reason as the rate limit's, and a client can't tell the two
  // apart.
  for (int room = limits.createBurst; room < static_cast<int>(limits.maxRoomsPerAddress); ++room) {
    Open(kHost, static_cast<std::uint8_t>(room));
  }
  EXPECT_EQ(AskFor<net::LobbyRefusal>(kHost, net::CreateRoom{Greet(kHost), Secret(98), ""}).reason,
            net::LobbyRefusalReason::TooManyRequests);

  // Every room comes from a new address, so neither limit on a single address gets in the way
  // before the total of 50 is reached.
  for (std::uint32_t host = 0; server.Rooms() < limits.maxRooms; ++host) {
    Open({0x0A000000u + host, 1000}, static_cast<std::uint8_t>(100 + host));
  }
  // An address that has opened nothing yet, so only the total can be what refuses it.
  const net::LobbyAddress late{0x0B000000u, 1000};
  EXPECT_EQ(AskFor<net::LobbyRefusal>(late, net::CreateRoom{Greet(late), Secret(250), ""}).reason,
            net::LobbyRefusalReason::LobbyFull);
}

// A fixed known answer is needed because the pairing test computes its expected credentials with
// this same function, and would not notice if the scheme itself changed.
TEST(TurnCredentials, MatchTheSharedSecretScheme) {
  // Worked out independently: base64(HMAC-SHA1("north-secret", "1767225600")).
  const lobby::TurnCredentials made = lobby::MakeTurnCredentials("north-secret", 1767225600);
  EXPECT_EQ(made.user, "1767225600");
  EXPECT_EQ(made.password, "JVcPkGqGX5Upq1vDLYqLg5cWxdy=");
  EXPECT_NE(lobby::MakeTurnCredentials("other-secret", 1767225600).password, made.password);
}

}  // namespace

// Adds the public list to the fixture. Report, like Join, expects an answer to every report: the
// host gets what waiting would have given it, and anyone else a refusal.
class PublicRoomsAtTheLobby : public LobbyServerTest {
 protected:
  net::RoomList List(const net::LobbyAddress& from, std::uint16_t page = 0) {
    return AskFor<net::RoomList>(from, net::ListRooms{Greet(from), page});
  }
  net::LobbyMessage Report(const net::LobbyAddress& from, std::uint8_t secret, net::PublicRoom room) {
    return *Ask(from, net::ReportRoom{Greet(from), Secret(secret), std::move(room)});
  }
};

TEST_F(PublicRoomsAtTheLobby, AHostsReportsListItsRoomWaitingThenPlayed) {
  const std::string code = Open(kHost, 1);
  EXPECT_TRUE(List(kStranger).rooms.empty()) << "a room is private until its host reports it";
  // The report keeps the room as a host's asking does, and says it waits.
  EXPECT_TRUE(std::holds_alternative<net::RoomOpen>(Report(kHost, 1, {code, " Ana\t", net::RoomStage::Playing, 0, 0, 0})));
  // The host claimed to be playing and sent a name with space around it. The server trims the name
  // and takes the stage from whether a joiner is seated, not from the report.
  EXPECT_EQ(List(kStranger).rooms, (std::vector<net::PublicRoom>{{code, "Ana", net::RoomStage::Waiting, 0, 0, 0}}));

  ASSERT_TRUE(std::holds_alternative<net::Paired>(Join(kJoiner, 2, code)));
  EXPECT_TRUE(std::holds_alternative<net::Paired>(Report(kHost, 1, {code, "Ana", net::RoomStage::Waiting, 3, 1, 95})));
  // The other way round: the host says it waits, but a joiner is seated, so the room is listed as
  // playing. The three numbers are passed on as reported.
  EXPECT_EQ(List(kStranger).rooms, (std::vector<net::PublicRoom>{{code, "Ana", net::RoomStage::Playing, 3, 1, 95}}));

  // A room that is left disappears from the list at once, without waiting for Expire.
  Ask(kHost, net::LeaveRoom{Greet(kHost), Secret(1), code});
  EXPECT_TRUE(List(kStranger).rooms.empty());
}

TEST_F(PublicRoomsAtTheLobby, OnlyTheHostListsItsRoomAndSilenceUnlistsIt) {
  const std::string code = Open(kHost, 1);
  const std::string other = Open(kJoiner, 2);
  const net::LobbyMessage stolen = Report(kStranger, 9, {code, "not yours", net::RoomStage::Waiting, 0, 0, 0});
  EXPECT_EQ(std::get<net::LobbyRefusal>(stolen).reason, net::LobbyRefusalReason::NoRoom);
  Report(kStranger, 9, {"ABCDEF", "no room", net::RoomStage::Waiting, 0, 0, 0});
  EXPECT_TRUE(List(kStranger).rooms.empty());

  Report(kHost, 1, {code, "Ana", net::RoomStage::Waiting, 0, 0, 0});
  Report(kJoiner, 2, {other, "Bo", net::RoomStage::Waiting, 0, 0, 0});
  // Both rooms were reported at the same moment. Just before the limit only the second reports
  // again, so one millisecond later the first has been silent for exactly kSilentMs and drops out,
  // while the second was heard 1 ms ago.
  now.steadyMs += lobby::PublicRooms::kSilentMs - 1;
  Report(kJoiner, 2, {other, "Bo", net::RoomStage::Waiting, 0, 0, 0});
  now.steadyMs += 1;
  server.Expire(now.steadyMs);
  EXPECT_EQ(List(kStranger).rooms.size(), 1u);
  EXPECT_EQ(List(kStranger).rooms.at(0).code, other);
}

TEST_F(PublicRoomsAtTheLobby, TheListIsForGreetedAddressesAndRationed) {
  const std::string code = Open(kHost, 1);
  Report(kHost, 1, {code, "Ana", net::RoomStage::Waiting, 0, 0, 0});
  // Without the address's cookie: nothing bigger than the request comes back.
  const std::string stranger = net::EncodeLobby(net::ListRooms{net::LobbyCookie{}, 0});
  const std::optional<std::string> answer = server.Handle(kStranger, stranger, now);
  EXPECT_TRUE(!answer || answer->size() <= stranger.size());

  const lobby::LobbyLimits limits = Limits();
  const net::LobbyCookie cookie = Greet(kStranger);
  // Uses up the whole burst for this address, and each request must really return a list. One
  // refill interval later a single request is answered again.
  for (int i = 0; i < limits.listBurst; ++i) AskFor<net::RoomList>(kStranger, net::ListRooms{cookie, 0});
  EXPECT_EQ(AskFor<net::LobbyRefusal>(kStranger, net::ListRooms{cookie, 0}).reason,
            net::LobbyRefusalReason::TooManyRequests);
  now.steadyMs += limits.listRefillMs;
  EXPECT_EQ(AskFor<net::RoomList>(kStranger, net::ListRooms{cookie, 0}).rooms.size(), 1u);
}
