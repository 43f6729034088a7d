// The online session's handshake and endings, and what it does with packets it should not trust.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <variant>

#include "base/version.h"
#include "net/packet.h"
#include "replay/replay_file.h"
#include "support/online_pair.h"

namespace {

using net::SessionState;

// Runs a host and a joiner over a fake network and checks how a session starts and how it ends.
// Time is a counter stepped by 25 ms; where packets flow, the network is told the new time before
// the machines get a Frame with it. The handshake tests build their machines by hand to vary the
// configurations, while those on InMatchTest call Start first and then disturb a match that is
// already running. Results are read from the session's state, ending and message, and from the
// records and hashes each machine keeps.
bool Ended(const OnlineMachine& m) { return m.session.State() == SessionState::Ended; }

// The joiner is told the whole reason and ends; the host notes it and waits for another.
TEST(HandshakeTest, DifferentVersionsOrFormatsAreRefusedWithTheSameWordsAndTheHostWaitsOn) {
  const struct {
    const char* hostVersion;
    std::uint16_t hostFormat;
    const char* joinerVersion;
    std::uint16_t joinerFormat;
    const char* words;
  } cases[] = {
      {"1.0.0.1", 1, "1.0.0.2", 1, "the host has Gridbrawl 1.0.0.1 (replay format 1) and the joiner Gridbrawl 1.0.0.2"},
      {"1.0.0.1", 1, "1.0.0.1", 2, "the joiner Gridbrawl 1.0.0.1 (replay format 2)"},
  };
  for (const auto& c : cases) {
    FakeNetwork network;
    net::SessionConfig hostConfig = OnlinePair::Config(net::Side::Host, 100, 1, 0);
    hostConfig.gameVersion = c.hostVersion;
    hostConfig.replayFormat = c.hostFormat;
    net::SessionConfig joinerConfig = OnlinePair::Config(net::Side::Joiner, 100, 1, 0);
    joinerConfig.gameVersion = c.joinerVersion;
    joinerConfig.replayFormat = c.joinerFormat;
    OnlineMachine host(network.Side(0), hostConfig);
    OnlineMachine joiner(network.Side(1), joinerConfig);
    network.Connect();
    for (std::uint32_t now = 25; now < 2000 && !(Ended(host) && Ended(joiner)); now += 25) {
      network.SetNow(now);
      host.Frame(now, VaryingKeys);
      joiner.Frame(now, VaryingKeys);
    }
    EXPECT_EQ(joiner.session.HowEnded(), net::Ending::Refused) << c.joinerVersion;
    EXPECT_EQ(host.session.State(), SessionState::Connecting);
    EXPECT_EQ(host.session.Refusals(), 1);
    for (const std::string& words : {joiner.session.EndMessage(), host.session.LastRefusal()}) {
      EXPECT_NE(words.find(c.words), std::string::npos) << words;
      EXPECT_NE(words.find("both need the same to play online"), std::string::npos) << words;
    }
    EXPECT_TRUE(host.records.empty());
    EXPECT_TRUE(joiner.records.empty());
  }
}

TEST(HandshakeTest, TheJoinerLearnsTheHostsSeedSettingsAndLengthOrRefusesThem) {
  FakeNetwork network;
  net::SessionConfig hostConfig = OnlinePair::Config(net::Side::Host, 300, 77, 0);
  hostConfig.terms.settings = {"score1=3"};
  net::SessionConfig joinerConfig = OnlinePair::Config(net::Side::Joiner, 0, 0, 0);
  net::MatchTerms heard;
  joinerConfig.acceptTerms = [&heard](const net::MatchTerms& terms, std::string& why) {
    heard = terms;
    why = "this side plays 200 ticks, the host 300";
    return false;
  };
  OnlineMachine host(network.Side(0), hostConfig);
  OnlineMachine joiner(network.Side(1), joinerConfig);
  network.Connect();
  for (std::uint32_t now = 25; now < 1000; now += 25) {
    network.SetNow(now);
    host.Frame(now, VaryingKeys);
    joiner.Frame(now, VaryingKeys);
  }
  EXPECT_EQ(heard.seed, 77u);
  EXPECT_EQ(heard.matchTicks, 300u);
  EXPECT_EQ(heard.settings, std::vector<std::string>{"score1=3"});
  EXPECT_EQ(joiner.session.EndMessage(), "this side plays 200 ticks, the host 300");
  EXPECT_EQ(host.session.LastRefusal(), "this side plays 200 ticks, the host 300");
  EXPECT_EQ(host.session.State(), SessionState::Connecting);
}

// 0 marks a session not yet agreed: no seed, not even one whose product wraps to 0, may give it.
TEST(HandshakeTest, TheHostsSessionIdIsNeverZero) {
  // The low 32 bits of 1 << 32 are all zero, so an id cut from the lower half of the seed alone
  // would be 0 for it.
  for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1} << 32, ~std::uint64_t{0}}) {
    EXPECT_NE(net::SessionIdFrom(seed), 0u) << seed;
  }
}

TEST(HandshakeTest, JoiningWhereNobodyListensEndsWithinTenSeconds) {
  FakeNetwork network;  // never connected
  OnlineMachine joiner(network.Side(1), OnlinePair::Config(net::Side::Joiner, 0, 0, 0));
  std::uint32_t now = 1000;
  for (; now < 30000 && !Ended(joiner); now += 25) joiner.Frame(now, VaryingKeys);
  EXPECT_EQ(joiner.session.HowEnded(), net::Ending::Unreachable);
  // The extra 25 is the loop's own last step: if the frame at 10000 ends the session, now becomes
  // 10025 before the condition is looked at again.
  EXPECT_LE(now, 1000u + 9000u + 25u);
  EXPECT_EQ(joiner.session.EndMessage(), "Nobody answered at the fake host within 9 s");
}

// Strangers come first: one greets as another version, one speaks another protocol, one says nothing.
// None ends the host or keeps the real joiner, who comes a moment later, from playing.
TEST(HandshakeTest, StrangersBeforeTheJoinerAreTurnedAwayAndTheJoinerPlays) {
  FakeNetwork network;
  OnlineMachine host(network.Side(0), OnlinePair::Config(net::Side::Host, 200, 1, 0));
  OnlineMachine joiner(network.Side(1), OnlinePair::Config(net::Side::Joiner, 200, 1, 0));
  constexpr net::PeerId kOtherVersion = 11, kOtherProtocol = 12, kSilent = 13;
  network.SetNow(1000);
  for (net::PeerId stranger : {kOtherVersion, kOtherProtocol, kSilent}) {
    net::TransportEvent knock;
    knock.kind = net::TransportEvent::Kind::Connected;
    knock.peer = stranger;
    network.InjectEvent(0, knock);
  }
  network.Inject(0, kOtherVersion, net::Channel::Reliable, net::Encode(net::Hello{"0.9", 1}));
  std::string otherProtocol = net::Encode(net::Hello{"0.9", 1});
  otherProtocol[2] = static_cast<char>(net::kProtocolVersion + 1);
  network.Inject(0, kOtherProtocol, net::Channel::Reliable, otherProtocol);
  std::uint32_t now = 1000;
  for (; now < 1500; now += 25) {
    network.SetNow(now);
    host.Frame(now, VaryingKeys);
  }
  network.Connect();
  for (; now < 20000 && host.session.State() != SessionState::Finished; now += 25) {
    network.SetNow(now);
    host.Frame(now, VaryingKeys);
    joiner.Frame(now, VaryingKeys);
  }
  EXPECT_EQ(host.session.State(), SessionState::Finished) << host.session.EndMessage();
  EXPECT_EQ(host.records.size(), 200u);
  EXPECT_EQ(host.session.Refusals(), 2);
  std::vector<std::string> reasons;
  for (const std::string& bytes : network.Sent(0, net::Channel::Reliable)) {
    net::Message m;
    if (net::Decode(bytes, m) && std::holds_alternative<net::Refuse>(m)) reasons.push_back(std::get<net::Refuse>(m).reason);
  }
  // The silent one is still waiting when the joiner takes the place: it is turned away then.
  ASSERT_EQ(reasons.size(), 3u);
  EXPECT_EQ(reasons[2], "a match is already being played there");
  EXPECT_NE(reasons[0].find("and the joiner Gridbrawl 0.9 (replay format 1): both need the same to play online"),
            std::string::npos) << reasons[0];
  EXPECT_NE(reasons[1].find("online protocol " + std::to_string(net::kProtocolVersion + 1)), std::string::npos);
}

TEST(WaitingRoomTest, AGuestMustGreetWithinTwoSecondsAndAnswerTheWelcomeWithinFive) {
  net::WaitingRoom room;
  room.Arrived(1, 1000);
  room.Arrived(2, 1500);
  room.Welcomed(2, 1600);
  EXPECT_TRUE(room.TakeOverdue(2999).empty());
  EXPECT_EQ(room.TakeOverdue(3000), std::vector<net::PeerId>{1});
  EXPECT_TRUE(room.TakeOverdue(6599).empty());
  EXPECT_EQ(room.TakeOverdue(6600), std::vector<net::PeerId>{2});
  EXPECT_FALSE(room.Has(2));
}

// A pair part-way into a match, for the tests of what comes after.
class InMatchTest : public ::testing::Test {
 protected:
  // A match length of 0 sets no end, so the tests may run as many frames as they need without the
  // session finishing by itself.
  InMatchTest() : pair(0) {}
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      now += 25;
      pair.network.SetNow(now);
      pair.host.Frame(now, VaryingKeys);
      pair.joiner.Frame(now, VaryingKeys);
    }
  }
  // Must return void, because the ASSERT macros leave the function with a plain return.
  void Start() {
    pair.network.SetNow(now);
    pair.network.Connect();
    Frames(200);
    ASSERT_EQ(pair.host.session.State(), SessionState::Playing);
    ASSERT_EQ(pair.joiner.session.State(), SessionState::Playing);
    // 200 frames leave room for up to 49 spent on the handshake and on ticks not yet confirmed.
    ASSERT_GT(pair.host.records.size(), 150u);
  }
  OnlinePair pair;
  std::uint32_t now = 1000;
};

TEST_F(InMatchTest, TheOtherPlayerLeavingIsToldWithItsWords) {
  Start();
  pair.joiner.session.Leave();
  Frames(10);
  // The two endings differ on purpose: the side that called Leave reports LeftHere, the side that
  // was told reports PeerLeft.
  EXPECT_EQ(pair.host.session.HowEnded(), net::Ending::PeerLeft);
  EXPECT_EQ(pair.host.session.EndMessage(), "The other player has left");
  EXPECT_EQ(pair.joiner.session.HowEnded(), net::Ending::LeftHere);
}

// Every commands packet lost both ways for a while, in a match of 1,200 ticks: up to 30 s both sides
// show the interruption with the seconds left and then play the match out as one machine would; past
// 30 s both give it up in the words of a lost connection. Where the host has given its joiner a token,
// the joiner tries a new connection meanwhile, which the host (whose game never ended) takes for its
// joiner come back: the match plays on through it, neither side running anything twice.
TEST(InterruptionTest, ABreakUpTo30SecondsIsSurvivedAndALongerOneEndsTheMatch) {
  const std::vector<std::uint64_t> straight = StraightRun(VaryingKeys, 1200, 5);
  const struct {
    int breakMs;
    bool token;
  } cases[] = {{4000, false}, {20000, false}, {29000, false}, {31000, false}, {6000, true}};
  for (const auto& [breakMs, token] : cases) {
    net::SessionConfig hostConfig = OnlinePair::Config(net::Side::Host, 1200, 5, 0);
    if (token) hostConfig.rejoinToken = 0x7e57ab1e5eedULL;
    OnlinePair pair(hostConfig, OnlinePair::Config(net::Side::Joiner, 0, 0, 0));
    std::uint32_t now = 1000;
    pair.network.SetNow(now);
    pair.network.Connect();
    auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) {
        now += 25;
        pair.network.SetNow(now);
        pair.host.Frame(now, VaryingKeys);
        pair.joiner.Frame(now, VaryingKeys);
      }
    };
    frames(300);
    for (int side : {0, 1}) pair.network.SetLink(side, FakeNetwork::Link{0, 0, 100.0});
    const std::uint32_t cut = now;
    frames(30);
    EXPECT_FALSE(pair.host.session.Interrupted(now)) << "under a second is no interruption";
    frames(20);
    for (const OnlineMachine* m : {&pair.host, &pair.joiner}) {
      EXPECT_TRUE(m->session.Interrupted(now)) << breakMs;
      EXPECT_EQ(m->session.SecondsLeft(now), 29);
    }
    frames(static_cast<int>((cut + breakMs - now) / 25));
    for (int side : {0, 1}) pair.network.SetLink(side, FakeNetwork::Link{});
    const bool survives = breakMs < 30000;
    auto done = [](const OnlineMachine& m) { return m.session.State() != SessionState::Playing; };
    for (int i = 0; i < 3000 && !(done(pair.host) && done(pair.joiner)); ++i) frames(1);
    for (const OnlineMachine* m : {&pair.host, &pair.joiner}) {
      if (survives) {
        EXPECT_EQ(m->session.State(), SessionState::Finished) << breakMs << ": " << m->session.EndMessage();
        EXPECT_EQ(m->hashes, straight) << breakMs;
      } else {
        EXPECT_EQ(m->session.HowEnded(), net::Ending::Lost);
        EXPECT_EQ(m->session.EndMessage(), "The connection to the other player was lost");
      }
    }
    EXPECT_EQ(pair.host.session.Rejoins(), token ? 1 : 0) << "the new connection was taken for the joiner's return";
    EXPECT_EQ(pair.joiner.session.Rejoins(), 0) << "nothing is sent back to a host that had it all";
    EXPECT_EQ(pair.joiner.session.ResumedTicks(), 0);
  }
}

// The side that stayed sent the match once, the side that came back ran it, and both finished with the
// same ticks of a match of seed 5, the straight run's. With an input delay the new game's first ticks
// hold no keys, as at a match's start.
void ExpectOneRunAfterAReturn(const OnlineMachine& stayed, const OnlineMachine& back, int ticks, int inputDelay) {
  EXPECT_EQ(stayed.session.State(), SessionState::Finished) << stayed.session.EndMessage();
  EXPECT_EQ(back.session.State(), SessionState::Finished) << back.session.EndMessage();
  EXPECT_EQ(stayed.session.Rejoins(), 1);
  EXPECT_GT(back.session.ResumedTicks(), 250);
  EXPECT_EQ(back.session.ResumedTicks(), stayed.session.RejoinTick());
  ASSERT_EQ(stayed.hashes.size(), static_cast<std::size_t>(ticks));
  EXPECT_EQ(back.hashes, stayed.hashes);
  EXPECT_EQ(back.records, stayed.records);
  EXPECT_EQ(stayed.hashes, inputDelay == 0 ? StraightRun(VaryingKeys, ticks, 5) : StraightRun(stayed.records, 5));
}

// The joiner's game ends without a word mid-match; another is started with the token the first was
// welcomed with (or a stranger's, or too late) and joins the same host. Coming back in time, it is sent
// every final tick, runs them and plays on: both machines' ticks are the straight run's. A stranger is
// turned away and the match waits on; past 60 s the host has ended and nobody comes back.
TEST(RejoinTest, TheJoinerComesBackWithinAMinuteAndThePairFinishesAsOneRun) {
  const struct {
    int awayMs;
    bool ownToken;
    int inputDelay;
    bool comesBack;
  } cases[] = {{3000, true, 0, true}, {45000, true, 0, true}, {3000, true, 2, true}, {3000, false, 0, false},
               {61000, true, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.awayMs << " ms away, own token " << c.ownToken << ", delay " << c.inputDelay);
    constexpr int kTicks = 1000;
    net::SessionConfig hostConfig = OnlinePair::Config(net::Side::Host, kTicks, 5, c.inputDelay);
    hostConfig.rejoinToken = 0x7e57ab1e5eedULL;
    FakeNetwork network;
    OnlineMachine host(network.Side(0), hostConfig);
    auto joiner = std::make_unique<OnlineMachine>(network.Side(1), OnlinePair::Config(net::Side::Joiner, 0, 0, c.inputDelay));
    std::uint32_t now = 1000;
    network.SetNow(now);
    network.Connect();
    auto frames = [&](int count, bool withJoiner) {
      for (int i = 0; i < count; ++i) {
        now += 25;
        network.SetNow(now);
        host.Frame(now, VaryingKeys);
        if (withJoiner) joiner->Frame(now, VaryingKeys);
      }
    };
    frames(300, true);
    const std::uint64_t token = joiner->session.RejoinToken();
    EXPECT_EQ(token, hostConfig.rejoinToken);
    network.EndJoinersGame();
    frames(c.awayMs / 25, false);
    EXPECT_EQ(host.session.AwaitingReturn(now), c.awayMs > 30000 && c.awayMs < 60000);
    net::SessionConfig again = OnlinePair::Config(net::Side::Joiner, 0, 0, c.inputDelay);
    again.rejoinToken = c.ownToken ? token : token + 1;
    joiner = std::make_unique<OnlineMachine>(network.Side(1), again);
    network.Connect();
    for (int i = 0; i < 4000 && joiner->session.State() != SessionState::Ended &&
                    !(host.session.State() == SessionState::Finished && joiner->session.State() == SessionState::Finished);
         ++i) {
      frames(1, true);
    }
    if (!c.comesBack) {
      EXPECT_EQ(joiner->session.HowEnded(), net::Ending::Refused);
      EXPECT_TRUE(joiner->records.empty());
      if (c.awayMs < 60000) {
        EXPECT_EQ(host.session.State(), SessionState::Playing) << "a stranger ends nothing";
      }
      continue;
    }
    ExpectOneRunAfterAReturn(host, *joiner, kTicks, c.inputDelay);
  }
}

// The host's game ends without a word mid-match; the joiner stays, shows the break and tries to reach
// the host again. A game started again on the host's side with the match's token (from a ticket its
// earlier game kept) is sent the seed, the settings and every final tick by the joiner, runs them and
// plays on: both machines' ticks are the straight run's, although the new game was started with another
// seed and length. A host holding another match's token, or a fresh host, gets nothing, and the joiner
// gives the match up 60 s after the last word.
TEST(HostReturnTest, TheHostComesBackWithinAMinuteAndThePairFinishesAsOneRun) {
  const struct {
    int awayMs;
    bool comingBack;
    bool ownToken;
    int inputDelay;
  } cases[] = {{5000, true, true, 0}, {40000, true, true, 0}, {5000, true, true, 2}, {5000, true, false, 0},
               {5000, false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.awayMs << " ms away, coming back " << c.comingBack << ", own token "
                                    << c.ownToken << ", delay " << c.inputDelay);
    constexpr int kTicks = 1000;
    constexpr std::uint64_t kToken = 0x7e57ab1e5eedULL;
    net::SessionConfig hostConfig = OnlinePair::Config(net::Side::Host, kTicks, 5, c.inputDelay);
    hostConfig.rejoinToken = kToken;
    FakeNetwork network;
    auto host = std::make_unique<OnlineMachine>(network.Side(0), hostConfig);
    OnlineMachine joiner(network.Side(1), OnlinePair::Config(net::Side::Joiner, 0, 0, c.inputDelay));
    std::uint32_t now = 1000;
    network.SetNow(now);
    network.Connect();
    auto frames = [&](int count, bool withHost) {
      for (int i = 0; i < count; ++i) {
        now += 25;
        network.SetNow(now);
        if (withHost) host->Frame(now, VaryingKeys);
        joiner.Frame(now, VaryingKeys);
      }
    };
    frames(300, true);
    network.EndHostsGame();
    host.reset();
    const std::uint32_t killed = now;
    frames(c.awayMs / 25, false);
    EXPECT_TRUE(joiner.session.Interrupted(now));
    EXPECT_EQ(joiner.session.AwaitingReturn(now), c.awayMs > 30000) << "the joiner holds the match past 30 s";
    EXPECT_EQ(joiner.session.State(), SessionState::Playing);
    net::SessionConfig again = OnlinePair::Config(net::Side::Host, 300, 99, c.inputDelay);
    again.comingBack = c.comingBack;
    again.rejoinToken = c.ownToken ? kToken : kToken + 1;
    host = std::make_unique<OnlineMachine>(network.Side(0), again);
    network.HostListens();
    auto over = [](const OnlineMachine& m) { return m.session.State() == SessionState::Finished || Ended(m); };
    for (int i = 0; i < 4000 && !(over(*host) && over(joiner)) && !Ended(joiner); ++i) frames(1, true);
    if (!c.ownToken) {
      EXPECT_EQ(joiner.session.HowEnded(), net::Ending::Lost);
      EXPECT_EQ(joiner.session.EndMessage(), "The connection to the other player was lost");
      EXPECT_LE(now - killed, 61000u);
      EXPECT_TRUE(host->records.empty());
      EXPECT_EQ(joiner.session.Rejoins(), 0);
      continue;
    }
    ExpectOneRunAfterAReturn(joiner, *host, kTicks, c.inputDelay);
  }
}

// A host that says its match has run longer than it lasts, or than anyone plays, would have the joiner
// catch up for ever: refused. A host of the right length is caught up with.
TEST(RejoinTest, AHistoryLongerThanTheMatchIsRefused) {
  for (const std::uint32_t resume : {std::uint32_t{5000}, std::uint32_t{1} << 30, std::uint32_t{900}}) {
    FakeNetwork network;
    OnlineMachine joiner(network.Side(1), OnlinePair::Config(net::Side::Joiner, 0, 0, 0));
    net::TransportEvent connected;
    connected.kind = net::TransportEvent::Kind::Connected;
    connected.peer = FakeNetwork::kOtherSide;
    network.InjectEvent(1, connected);
    joiner.Frame(25, VaryingKeys);
    net::Welcome welcome{9, kGameVersion, replay::kFormatVersion, 5, resume == 900 ? 1000u : 0u, {}, 1, resume};
    if (resume == 5000) welcome.matchTicks = 1000;
    network.Inject(1, FakeNetwork::kOtherSide, net::Channel::Reliable, net::Encode(welcome));
    joiner.Frame(50, VaryingKeys);
    if (resume == 900) {
      EXPECT_EQ(joiner.session.State(), SessionState::Connecting) << "waiting for the ticks so far";
    } else {
      EXPECT_EQ(joiner.session.HowEnded(), net::Ending::Refused) << resume;
      EXPECT_NE(joiner.session.EndMessage().find("more than a game coming back can catch up with"), std::string::npos);
    }
  }
}

// The joiner has run and compared every tick and said so; the host's last word is lost with the host
// (its connection closed, or gone silent): the joiner's match still ended as it should.
TEST(EndingTest, ALastWordLostAfterEveryTickIsComparedStillFinishesTheMatch) {
  auto sentFinished = [](const FakeNetwork& network, int side) {
    for (const std::string& bytes : network.Sent(side, net::Channel::Reliable)) {
      net::Message message;
      if (net::Decode(bytes, message) && std::holds_alternative<net::Finished>(message)) return true;
    }
    return false;
  };
  for (const bool closed : {true, false}) {
    OnlinePair pair(200);
    // The joiner's packets are slow, so it finishes first and the host's Finished is still to come.
    pair.network.SetLink(1, FakeNetwork::Link{200, 0, 0});
    std::uint32_t now = 1000;
    pair.network.SetNow(now);
    pair.network.Connect();
    for (int i = 0; i < 2000 && !sentFinished(pair.network, 1); ++i) {
      now += 25;
      pair.network.SetNow(now);
      pair.host.Frame(now, VaryingKeys);
      pair.joiner.Frame(now, VaryingKeys);
    }
    ASSERT_TRUE(sentFinished(pair.network, 1));
    ASSERT_FALSE(sentFinished(pair.network, 0)) << "the host was to finish second";
    if (closed) {
      net::TransportEvent gone;
      gone.kind = net::TransportEvent::Kind::Disconnected;
      gone.peer = FakeNetwork::kOtherSide;
      pair.network.InjectEvent(1, gone);
    }
    // The host is heard no more.
    for (int i = 0; i < 1400 && pair.joiner.session.State() == SessionState::Playing; ++i) {
      now += 25;
      pair.network.SetNow(now);
      pair.joiner.Frame(now, VaryingKeys);
    }
    EXPECT_EQ(pair.joiner.session.State(), SessionState::Finished)
        << (closed ? "closed: " : "silent: ") << pair.joiner.session.EndMessage();
    EXPECT_EQ(pair.joiner.hashes, StraightRun(VaryingKeys, 200, 5));
  }
}

// A partner that goes on sending what it sent before moves nothing on: it is as silent as one that
// sends nothing, and is given up after 30 s.
TEST_F(InMatchTest, APartnerThatOnlyRepeatsItselfIsTreatedAsSilent) {
  Start();
  const std::vector<std::string> old = pair.network.Sent(1, net::Channel::Commands);
  pair.network.SetLink(1, FakeNetwork::Link{0, 0, 100.0});
  const std::uint32_t cut = now;
  for (std::size_t i = 0; i < 2000 && !Ended(pair.host); ++i) {
    pair.network.Inject(0, FakeNetwork::kOtherSide, net::Channel::Commands, old[i % old.size()]);
    now += 25;
    pair.network.SetNow(now);
    pair.host.Frame(now, VaryingKeys);
  }
  EXPECT_EQ(pair.host.session.HowEnded(), net::Ending::Lost);
  EXPECT_GE(now - cut, 30000u);
  EXPECT_LE(now - cut, 30100u);
}

// One packet claiming a tick near 2^30 would have frozen the clocks' highest tick heard, and the other
// side would then slow down for the rest of the match. It is refused whole: the match runs exactly as
// its twin without it.
TEST(FarTickTest, APacketFromBeyondThePredictionWindowChangesNothing) {
  OnlinePair plain(0), struck(0);
  std::uint32_t now = 1000;
  for (OnlinePair* pair : {&plain, &struck}) {
    pair->network.SetNow(now);
    pair->network.Connect();
  }
  for (int frame = 0; frame < 1200; ++frame) {
    now += 25;
    if (frame == 100) {
      net::Message m;
      ASSERT_TRUE(net::Decode(struck.network.Sent(1, net::Channel::Commands).back(), m));
      auto& commands = std::get<net::Commands>(m);
      commands.tick = (1u << 30) - 1;
      commands.firstTick = commands.tick - 1;
      struck.network.Inject(0, FakeNetwork::kOtherSide, net::Channel::Commands, net::Encode(m));
    }
    for (OnlinePair* pair : {&plain, &struck}) {
      pair->network.SetNow(now);
      pair->host.Frame(now, VaryingKeys);
      pair->joiner.Frame(now, VaryingKeys);
    }
  }
  for (OnlinePair* pair : {&plain, &struck}) ASSERT_EQ(pair->host.session.State(), SessionState::Playing);
  EXPECT_EQ(struck.joiner.session.Stats().slowedFrames, plain.joiner.session.Stats().slowedFrames);
  EXPECT_EQ(struck.host.session.Stats().slowedFrames, plain.host.session.Stats().slowedFrames);
  EXPECT_TRUE(struck.host.hashes == plain.host.hashes) << "the match itself must not change";
}

TEST_F(InMatchTest, ADifferenceInStateStopsBothSidesNamingTheTick) {
  Start();
  const int corruptAt = pair.joiner.session.CurrentTick();
  pair.joiner.world.score[1] += 1;  // something no input explains
  Frames(40);
  for (const OnlineMachine* m : {&pair.host, &pair.joiner}) {
    EXPECT_EQ(m->session.HowEnded(), net::Ending::Desync);
    // The reported tick may lie a little off the one noted before the change: with corruptAt at
    // 190, anything from 189 to 202 passes. What must match exactly is the tick the two sides
    // name, checked after the loop.
    EXPECT_GE(m->session.DesyncTick(), corruptAt - 1);
    EXPECT_LE(m->session.DesyncTick(), corruptAt + 12);
    EXPECT_NE(m->session.EndMessage().find("differ after tick " + std::to_string(m->session.DesyncTick())),
              std::string::npos);
  }
  EXPECT_EQ(pair.host.session.DesyncTick(), pair.joiner.session.DesyncTick());
}

TEST_F(InMatchTest, AThirdPeerIsRefusedAndTheMatchGoesOn) {
  Start();
  net::TransportEvent knock;
  knock.kind = net::TransportEvent::Kind::Connected;
  knock.peer = FakeNetwork::kStranger;
  pair.network.InjectEvent(0, knock);
  pair.network.Inject(0, FakeNetwork::kStranger, net::Channel::Reliable, net::Encode(net::Hello{"1", 1}));
  // A Leave from the stranger must not end the match, whatever session it names.
  pair.network.Inject(0, FakeNetwork::kStranger, net::Channel::Reliable, net::Encode(net::Leave{0x5eed}));
  Frames(20);
  const auto& sent = pair.network.Sent(0, net::Channel::Reliable);
  net::Message last;
  bool refused = false;
  for (const std::string& bytes : sent) {
    // The list holds all that the host sent on this channel, the handshake included, so it is
    // searched whole. Decode has to come first in the chain, as the later terms read the message
    // it fills.
    refused = refused || (net::Decode(bytes, last) && std::holds_alternative<net::Refuse>(last) &&
                          std::get<net::Refuse>(last).reason == "a match is already being played there");
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(pair.host.session.State(), SessionState::Playing);
}

// Damaged, foreign, oversized, stale and forged packets arrive throughout; the match runs on in sync.
TEST_F(InMatchTest, BadPacketsChangeNothing) {
  Start();
  // A fixed seed makes a failing run repeat exactly.
  std::mt19937 random(3);
  // A copy, so the picks stay among packets sent before the first injection and grow more stale
  // with each round.
  const std::vector<std::string> old = pair.network.Sent(1, net::Channel::Commands);
  for (int round = 0; round < 400; ++round) {
    std::string bytes = old[random() % old.size()];
    switch (round % 6) {
      // The remainder is below the size, so the packet always gets shorter, possibly empty.
      case 0: bytes.resize(random() % bytes.size()); break;                        // truncated
      // The mask runs from 1 to 255 and is never 0, which would leave the byte as it was.
      case 1: bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255); break;  // damaged
      case 2: bytes = std::string(2000, 'G'); break;                               // oversized
      case 3: {                                                                     // another session's
        net::Message m;
        // Only the session number is wrong here; the packet is otherwise well formed, so Decode
        // alone cannot turn it away.
        if (net::Decode(bytes, m)) std::get<net::Commands>(m).session += 1;
        bytes = net::Encode(m);
        break;
      }
      case 4: {                                                                     // forged keys for old ticks
        net::Message m;
        if (net::Decode(bytes, m)) {
          // The first keys received for a tick must stand. If these flipped kicks replaced them,
          // the host would rerun old ticks differently and the hashes would part.
          for (auto& r : std::get<net::Commands>(m).records) r.keys.kick = !r.keys.kick;
        }
        bytes = net::Encode(m);
        break;
      }
      default: break;                                                               // replayed as it was
    }
    // Sent in the real peer's name as well as the stranger's, so that a check on the sender alone
    // is not enough to pass.
    pair.network.Inject(0, FakeNetwork::kOtherSide, net::Channel::Commands, bytes);
    pair.network.Inject(0, FakeNetwork::kStranger, net::Channel::Commands, bytes);
    // A real frame follows each bad packet, so good and bad traffic are mixed throughout.
    Frames(1);
  }
  const std::size_t before = pair.host.records.size();
  Frames(40);
  EXPECT_GE(pair.host.records.size(), before + 30) << "the match must go on after the bad packets";
  ASSERT_EQ(pair.host.session.State(), SessionState::Playing) << pair.host.session.EndMessage();
  ASSERT_EQ(pair.joiner.session.State(), SessionState::Playing) << pair.joiner.session.EndMessage();
  // One side may have confirmed a few ticks more than the other, so only the ticks both have are
  // compared.
  const std::size_t n = std::min(pair.host.hashes.size(), pair.joiner.hashes.size());
  ASSERT_GT(n, 500u);
  for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(pair.host.hashes[i], pair.joiner.hashes[i]) << "tick " << i;
}

}  // namespace
