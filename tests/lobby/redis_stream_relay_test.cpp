// The spectators' streams between lobbies on one real redis-server: a stream taken by its host's lobby is
// copied tick for tick by another lobby that follows it live and by one that comes once it has ended;
// the bounds on streams hold across the lobbies; a lost Redis leaves the copies followable up to their
// edge, and one back without its data is written again; copies nobody watches are forgotten.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lobby/redis_server.h"
#include "lobby/redis_stream_relay.h"
#include "net/stream_ticks.h"

namespace {

using lobby::RedisStreamRelay;

// Runs several lobbies in one process that meet only in a real redis-server. Host gives its
// lobby's hub the terms and then batches of ticks, calling Put after each so that the relay writes
// what the hub has gained; another lobby's Bring fetches the stream into its own hub, where Words
// and Ended read it back. Times are passed in by hand, while the keys' lifetimes run on the
// server's clock. kEdge, the largest tick number, lies past the end of these streams and so asks
// for whatever is newest.
constexpr std::uint32_t kEdge = std::numeric_limits<std::uint32_t>::max();

// One lobby's part: its own connection to Redis, its hub and its relay.
struct Lobby {
  // The callbacks capture this, so a Lobby has to stay where it was built; a copy's parts would go
  // on writing to the first one's log.
  Lobby(std::uint16_t port, const std::string& prefix, lobby::SpectatorLimits limits = {})
      : connection("127.0.0.1", port, "", [this](const std::string& line) { log.push_back(line); }),
        hub(limits, [this](const std::string& line) { log.push_back(line); }),
        relay(connection, Settings(port, prefix), limits, [this](const std::string& line) { log.push_back(line); }) {}

  static lobby::RedisStoreSettings Settings(std::uint16_t port, const std::string& prefix) {
    lobby::RedisStoreSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.keyPrefix = prefix;
    return settings;
  }
  // A spectator's request, brought up to date first.
  bool Bring(const std::string& code, std::uint32_t fromTick, std::uint64_t nowMs) {
    // True means that the hub may answer as it stands, even when it knows no such room. False is
    // what a follower gets when Redis is gone and the copy holds nothing from fromTick on.
    return relay.Bring(hub, net::WatchRoom{{}, {}, code, false, fromTick}, nowMs);
  }
  // Every word the hub holds of the stream, from tick 0.
  std::vector<net::TickWord> Words(const std::string& code) const {
    std::vector<net::TickWord> words;
    for (;;) {
      // The hub may hand out a long stream in pieces. There is one word for each tick, so the
      // count gathered so far is also the next tick to ask for.
      const std::optional<net::WatchTicks> ticks = hub.TicksOf(code, static_cast<std::uint32_t>(words.size()));
      if (!ticks || ticks->runs.empty()) return words;
      for (const net::TickRun& run : ticks->runs) words.insert(words.end(), static_cast<std::size_t>(run.ticks), run.word);
    }
  }
  bool Ended(const std::string& code) const { return hub.TicksOf(code, kEdge) && hub.TicksOf(code, kEdge)->ended; }

  // Declared before the three parts whose callbacks write to it, so it is built before them and
  // destroyed after them.
  std::vector<std::string> log;
  lobby::RedisConnection connection;
  lobby::SpectatorHub hub;
  RedisStreamRelay relay;
};

// The host's stream as its lobby takes it: the terms, then batches of 40 ticks, each put to Redis.
class Host {
 public:
  Host(Lobby& lobby, std::string code, std::vector<net::TickWord> words)
      : lobby_(lobby), code_(std::move(code)), words_(std::move(words)) {
    // The terms go in and are put to Redis before any ticks. The seed 77 and the one setting are
    // there to be recognised in the copies.
    lobby_.hub.Terms(net::StreamTerms{{}, {}, code_, 77, static_cast<std::uint32_t>(words_.size()), {"score1=2"}});
    lobby_.relay.Put(lobby_.hub, code_, 0);
  }
  // The next batch; false once the match has ended.
  bool Send(std::uint64_t nowMs) {
    if (sent_ >= words_.size()) return false;
    // The batch's first tick is taken from sent_ before the loop moves it on. A match of 100 ticks
    // goes out as batches starting at 0, 40 and 80, the last with 20 ticks.
    net::StreamTicks ticks{{}, {}, code_, static_cast<std::uint32_t>(sent_), false, {}};
    for (std::size_t end = std::min(words_.size(), sent_ + 40); sent_ < end; ++sent_) {
      net::AppendTick(ticks.runs, words_[sent_]);
    }
    // The end travels with the last ticks, not in a batch of its own, so a match of no ticks would
    // not be ended at all.
    ticks.ended = sent_ == words_.size();
    lobby_.hub.Ticks(ticks);
    lobby_.relay.Put(lobby_.hub, code_, nowMs);
    return true;
  }
  const std::vector<net::TickWord>& Words() const { return words_; }

 private:
  Lobby& lobby_;
  std::string code_;
  std::vector<net::TickWord> words_;
  std::size_t sent_ = 0;
};

// Gives each stretch of changeEvery ticks one word, and neighbouring stretches different ones, so
// the number of runs is known: Match(400, 4) has 100. Its ticks 0 to 3 hold 0, ticks 4 to 7 hold
// 37, ticks 8 to 11 hold 74.
std::vector<net::TickWord> Match(int ticks, int changeEvery) {
  std::vector<net::TickWord> words;
  for (int t = 0; t < ticks; ++t) words.push_back(static_cast<net::TickWord>((t / changeEvery) * 37 % 1024));
  return words;
}

// Every case gets a fixture object and so a server of its own, which lets a case stop it or count
// its keys without disturbing another.
class RedisStreamRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!server.Start(0, why)) GTEST_SKIP() << "no Redis: " << why;
  }
  std::string Prefix() const {
    return std::string("test:") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ":";
  }
  lobby_test::RedisServer server;
};

TEST_F(RedisStreamRelayTest, CopiesFollowTheHostsLobbyTickForTick) {
  struct Case {
    const char* what;
    int ticks;
    int changeEvery;
  };
  // Runs longer than a datagram's, and more runs than one slice of Redis's holds.
  const Case cases[] = {{"keys changing every few ticks", 1200, 7},
                        {"long runs", 3000, 1000},
                        {"a new run every tick, read in slices", 20000, 1}};
  int room = 0;
  for (const Case& c : cases) {
    // The rows share a server and a prefix, so each needs its own room code. The string has a
    // letter for each of the three rows; a fourth row needs a fourth letter.
    const std::string code = std::string("K7MQ2") + "ABC"[room++];
    Lobby hosting(server.Port(), Prefix()), live(server.Port(), Prefix()), late(server.Port(), Prefix());
    Host host(hosting, code, Match(c.ticks, c.changeEvery));
    std::uint64_t nowMs = 1000;
    while (host.Send(nowMs)) {
      nowMs += RedisStreamRelay::kRefreshMs;
      ASSERT_TRUE(live.Bring(code, kEdge, nowMs)) << c.what;
    }
    // A single call has to fetch the whole ended stream, 20000 runs in the last row.
    ASSERT_TRUE(late.Bring(code, 0, nowMs)) << c.what;
    for (Lobby* copy : {&live, &late}) {
      EXPECT_EQ(copy->Words(code), host.Words()) << c.what;
      EXPECT_TRUE(copy->Ended(code)) << c.what;
      ASSERT_NE(copy->hub.TermsOf(code), nullptr) << c.what << ": " << ::testing::PrintToString(copy->log);
      EXPECT_EQ(copy->hub.TermsOf(code)->seed, 77u);
      EXPECT_EQ(copy->hub.TermsOf(code)->settings, std::vector<std::string>{"score1=2"});
    }
    // With runs of 1000 ticks, one run arrives in 25 batches of 40; a copy that kept the pieces
    // apart would hold more runs than the host's hub.
    EXPECT_EQ(hosting.hub.RunsHeld(), live.hub.RunsHeld()) << c.what << ": a run is kept once";
    EXPECT_TRUE(hosting.log.size() == 2 && live.log.size() == 2) << c.what << ": shown and ended, nothing else: "
                                                                  << ::testing::PrintToString(hosting.log) << ::testing::PrintToString(live.log);
  }
}

TEST_F(RedisStreamRelayTest, AnUnknownRoomIsLeftToTheStoreAndAStreamExpiresWithItsRoom) {
  Lobby watching(server.Port(), Prefix());
  EXPECT_TRUE(watching.Bring("NNNEAA", 0, 1000)) << "the lobby answers from its store: not begun, or no room";
  EXPECT_EQ(watching.hub.Streams(), 0u);

  Lobby hosting(server.Port(), Prefix());
  Host host(hosting, "RMMAAA", Match(100, 3));
  host.Send(1000);
  const std::string ttl = server.Ask(("PTTL " + Prefix() + "stream-runs:RMMAAA").c_str());
  // PTTL answers -2 for a missing key and -1 for one that does not expire, so this bound catches
  // both.
  EXPECT_GT(std::stoll(ttl), static_cast<long long>(lobby::kRoomKeptMs)) << "lives as long as the room";
  EXPECT_LE(std::stoll(ttl), static_cast<long long>(lobby::kRoomKeptMs + lobby::kHostSilentMs));
}

TEST_F(RedisStreamRelayTest, BoundsOnAllTheStreamsHoldAcrossTheLobbies) {
  lobby::SpectatorLimits limits;
  // Each stream has 100 runs and fits by itself; only counted together do they pass 150, which
  // leaves the second one 50.
  limits.runsInAll = 150;
  Lobby first(server.Port(), Prefix(), limits), second(server.Port(), Prefix(), limits);
  Host one(first, "XNEAAA", Match(400, 4));  // 100 runs
  while (one.Send(1000)) {
  }
  Host two(second, "TWAAAA", Match(400, 4));
  for (std::uint64_t nowMs = 1000; two.Send(nowMs); nowMs += 100) {
  }
  EXPECT_EQ(server.Ask(("HGET " + Prefix() + "stream-counts *").c_str()), "150");
  ASSERT_EQ(second.log.size(), 3u) << "shown, full once, ended";
  EXPECT_NE(second.log[1].find("room TWA-AAA: its stream is full in redis://"), std::string::npos) << second.log[1];

  Lobby watching(server.Port(), Prefix());
  ASSERT_TRUE(watching.Bring("TWAAAA", 0, 1000));
  const std::vector<net::TickWord> seen = watching.Words("TWAAAA");
  EXPECT_EQ(seen, std::vector<net::TickWord>(two.Words().begin(), two.Words().begin() + static_cast<long>(seen.size())));
  // Each run is 4 ticks long, so 50 runs are 200 ticks.
  EXPECT_EQ(seen.size(), 200u) << "its first 50 runs";
  // The host did send its end, but a stream cut short must not pass for a finished one.
  EXPECT_FALSE(watching.Ended("TWAAAA"));
}

TEST_F(RedisStreamRelayTest, ALostRedisLeavesWhatTheCopyHoldsAndOneBackIsWrittenAgain) {
  Lobby hosting(server.Port(), Prefix()), watching(server.Port(), Prefix());
  Host host(hosting, "RMMAAA", Match(1200, 5));
  std::uint64_t nowMs = 1000;
  for (int batch = 0; batch < 10; ++batch) host.Send(nowMs += 250);
  ASSERT_TRUE(watching.Bring("RMMAAA", 0, nowMs));
  ASSERT_EQ(watching.Words("RMMAAA").size(), 400u);

  const std::uint16_t port = server.Port();
  server.Stop();
  // These 40 ticks reach the host's hub but not Redis, so what is written after the restart has to
  // include them.
  host.Send(nowMs += 250);
  nowMs += 250;
  // Ten batches of 40 gave the copy ticks 0 to 399, so 399 can still be answered and 400 is the
  // first it lacks.
  EXPECT_TRUE(watching.Bring("RMMAAA", 399, nowMs)) << "below the copy's edge";
  EXPECT_FALSE(watching.Bring("RMMAAA", 400, nowMs)) << "at its edge, nothing more can come";
  EXPECT_FALSE(watching.Bring("THERAA", 0, nowMs)) << "a room it has no copy of";
  EXPECT_EQ(watching.log.size(), 2u) << "shown, and Redis lost once";

  std::string why;
  // The same port, since the lobbies' connections keep their settings; the new server starts empty
  // because it was told to save nothing.
  ASSERT_TRUE(server.Start(port, why)) << why;
  // Moves the lobbies' time past the longest wait between two tries, so the next Put may connect
  // again.
  nowMs += lobby::RedisConnection::kLongestRetryMs;
  while (host.Send(nowMs += 250)) {
  }
  Lobby late(server.Port(), Prefix());
  ASSERT_TRUE(late.Bring("RMMAAA", 0, nowMs));
  EXPECT_EQ(late.Words("RMMAAA"), host.Words()) << "a Redis back without its data has the whole stream again";
  EXPECT_TRUE(late.Ended("RMMAAA"));
}

TEST_F(RedisStreamRelayTest, ForgetsCopiesNobodyWatchesAndStreamsWhoseRoomsAreGone) {
  Lobby hosting(server.Port(), Prefix()), watching(server.Port(), Prefix());
  Host host(hosting, "RMMAAA", Match(80, 5));
  host.Send(1000);
  ASSERT_TRUE(watching.Bring("RMMAAA", 0, 1000));
  watching.relay.Expire(watching.hub, 1000 + RedisStreamRelay::kCopyKeptMs - 1);
  EXPECT_EQ(watching.hub.Streams(), 1u);
  watching.relay.Expire(watching.hub, 1000 + RedisStreamRelay::kCopyKeptMs);
  EXPECT_EQ(watching.hub.Streams(), 0u);
  EXPECT_EQ(watching.relay.Copies(), 0u);

  // The last batch came at 1000. The host's own stream outlasts a copy: it stays for the silence
  // allowed to a host and then for as long as a room is kept.
  const std::uint64_t goneMs = 1000 + lobby::kHostSilentMs + lobby::kRoomKeptMs;
  hosting.relay.Expire(hosting.hub, goneMs - 1);
  EXPECT_EQ(hosting.hub.Streams(), 1u);
  hosting.relay.Expire(hosting.hub, goneMs);
  EXPECT_EQ(hosting.hub.Streams(), 0u);
}

}  // namespace
