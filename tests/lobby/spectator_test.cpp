// Spectators: a tick's record as the stream's word, the lobby's streams and spectators' places, the
// pace a spectator runs at, and a host's feed reaching a spectator through the lobby over a lossy link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/lobby_server.h"
#include "lobby/memory_room_store.h"
#include "lobby/lobby_test_support.h"
#include "net/lobby_client.h"
#include "net/stream_feed.h"
#include "net/watch_client.h"
#include "net/watch_pace.h"

namespace {

using lobby_test::Secret;
using lobby_test::kHost;
using lobby_test::kJoiner;
using lobby_test::kStranger;

// The low five bits of keyBits are player 0's keys and the bits above them player 1's, so 0x155
// gives 0x15 and 0x0A. Only the low half is masked, so callers keep keyBits under 1024. Presses
// are added in the order listed.
TickCommands Record(unsigned keyBits, std::initializer_list<PanelAction> presses = {}) {
  TickCommands record;
  record.players[0] = CommandsFromBits(keyBits & 0x1F);
  record.players[1] = CommandsFromBits(keyBits >> 5);
  for (PanelAction action : presses) record.panel.Add(action);
  return record;
}

// A match's worth of records: keys changing every few ticks, and now and then a press.
std::vector<TickCommands> Match(int ticks) {
  std::vector<TickCommands> records;
  for (int t = 0; t < ticks; ++t) {
    // Keys hold for seven ticks: 0 for ticks 0 to 6, then 37 for ticks 7 to 13, which is 5 for
    // player 0 and 1 for player 1. The remainder keeps the value inside the ten bits Record
    // splits. The records depend on the tick alone, so a longer match begins with the same ticks
    // as a shorter one.
    const unsigned keys = static_cast<unsigned>((t / 7) * 37 % 1024);
    if (t % 500 == 3) {
      records.push_back(Record(keys, {PanelAction::Pause, PanelAction::Restart}));
    } else {
      records.push_back(Record(keys));
    }
  }
  return records;
}

TEST(StreamTicks, RecordsReadBackFromTheirWords) {
  // No keys, all ten keys, then the two alternating patterns, so a swapped or shifted player half
  // would show. The last case has eight presses with repeats, one short of the nine refused below.
  const std::vector<TickCommands> cases = {
      Record(0), Record(0x3FF), Record(0x155, {PanelAction::Pause}),
      Record(0x2AA, {PanelAction::Restart, PanelAction::Pause, PanelAction::Restart}),
      Record(1, std::initializer_list<PanelAction>(
                    {PanelAction::Restart, PanelAction::Restart, PanelAction::Pause, PanelAction::Restart,
                     PanelAction::Pause, PanelAction::Pause, PanelAction::Restart, PanelAction::Restart}))};
  for (const TickCommands& record : cases) {
    TickCommands read;
    ASSERT_TRUE(net::RecordOf(net::WordOf(record), read));
    EXPECT_EQ(read, record) << "word " << net::WordOf(record);
  }
  // Sound is each machine's own: a spectator never hears another's switch.
  TickCommands read;
  ASSERT_TRUE(net::RecordOf(net::WordOf(Record(5, {PanelAction::Sound, PanelAction::Pause})), read));
  // Sound came first in the record, so leaving it out must also move Pause up to be the only press
  // counted.
  EXPECT_EQ(read, Record(5, {PanelAction::Pause}));
  // The count of presses sits just above the ten key bits. The second word below counts one press
  // but also has bit 15 set, so a word is refused when its parts disagree, not only when the count
  // is too high.
  EXPECT_FALSE(net::RecordOf(9u << 10, read)) << "nine presses";
  EXPECT_FALSE(net::RecordOf(1u << 10 | 1u << 15, read)) << "a press past the count";
}

// The memory store, counting the lobby's lookups of a room by its code.
class CountingStore final : public lobby::RoomStore {
 public:
  // The lobby takes ownership of the store, so the count is kept outside it, where a test can
  // still read it. The int must outlive the store.
  explicit CountingStore(int& finds) : finds_(finds) {}
  lobby::RoomAnswer HostsCode(const net::RoomSecret& secret, std::uint64_t nowMs) override {
    return memory_.HostsCode(secret, nowMs);
  }
  lobby::RoomAnswer Open(const lobby::NewRoom& room, std::uint64_t nowMs) override { return memory_.Open(room, nowMs); }
  lobby::RoomAnswer Find(const std::string& code, std::uint64_t nowMs) override {
    // Find is the only call counted; the other calls go straight to the memory store, so opening a
    // room leaves the count at zero.
    ++finds_;
    return memory_.Find(code, nowMs);
  }
  lobby::RoomAnswer Seat(const std::string& code, const lobby::RoomSeat& joiner, std::uint64_t nowMs) override {
    return memory_.Seat(code, joiner, nowMs);
  }
  lobby::RoomAnswer Await(const std::string& code, const lobby::RoomSeat& host, std::uint64_t nowMs) override {
    return memory_.Await(code, host, nowMs);
  }
  lobby::StoreStatus Leave(const std::string& code, const net::RoomSecret& secret, std::uint64_t nowMs) override {
    return memory_.Leave(code, secret, nowMs);
  }
  std::vector<std::string> Expire(std::uint64_t nowMs) override { return memory_.Expire(nowMs); }
  std::size_t Rooms() override { return memory_.Rooms(); }
  lobby::StoreStatus Publish(net::PublicRoom room, std::size_t maxListed, std::uint64_t nowMs) override {
    return memory_.Publish(std::move(room), maxListed, nowMs);
  }
  std::optional<net::RoomList> Listed(std::uint16_t page, std::uint64_t nowMs) override {
    return memory_.Listed(page, nowMs);
  }

 private:
  int& finds_;
  lobby::MemoryRoomStore memory_;
};

// Each test gets a fresh lobby with one open room, and talks to it in encoded datagrams, without a
// socket. Time is the fixture's own clock, which stands still until a test moves it.
class SpectatorHubTest : public ::testing::Test {
 protected:
  // The total is less than two full rooms would take, so a test can fill the lobby while a room
  // still has a place free.
  static lobby::LobbyLimits Limits() {
    lobby::LobbyLimits limits;
    limits.spectators.perRoom = 2;
    limits.spectators.total = 3;
    return limits;
  }

  // A missing or unreadable answer is recorded as a failure, but the default message is still
  // returned. A std::get on it for another kind then throws, which ends the test.
  net::LobbyMessage Ask(const net::LobbyAddress& from, const net::LobbyMessage& request) {
    const std::optional<std::string> answer = server.Handle(from, net::EncodeLobby(request), now);
    net::LobbyMessage read;
    EXPECT_TRUE(answer && net::DecodeLobby(*answer, read)) << "no answer to kind " << request.index();
    return read;
  }
  // Asked anew for each request and from the address that will send it, so moving the clock never
  // leaves a test with an old cookie.
  net::LobbyCookie Greet(const net::LobbyAddress& from) {
    return std::get<net::CookieGiven>(Ask(from, net::LobbyHello{})).cookie;
  }
  void SetUp() override {
    code = std::get<net::RoomOpen>(Ask(kHost, net::CreateRoom{Greet(kHost), Secret(1), "host"})).code;
  }
  // The argument first is the match tick of records[0]. Records go in as words gathered into runs,
  // as on the wire. The sender is the host's address whatever the secret, so a refusal for another
  // secret is not down to the address.
  net::LobbyMessage Stream(std::uint32_t first, const std::vector<TickCommands>& records, bool ended = false,
                           std::uint8_t secret = 1) {
    net::StreamTicks ticks{Greet(kHost), Secret(secret), code, first, ended, {}};
    for (const TickCommands& record : records) net::AppendTick(ticks.runs, net::WordOf(record));
    return Ask(kHost, ticks);
  }
  // With terms set the answer wanted is the match's terms, otherwise ticks from fromTick on. Room
  // and spectator come from code and secret, so one address can stand for several spectators and a
  // test changes rooms by assigning code.
  net::LobbyMessage Watch(const net::LobbyAddress& from, std::uint8_t secret, std::uint32_t fromTick, bool terms = false) {
    return Ask(from, net::WatchRoom{Greet(from), Secret(secret), code, terms, fromTick});
  }
  static net::LobbyRefusalReason Refused(const net::LobbyMessage& answer) {
    EXPECT_TRUE(std::holds_alternative<net::LobbyRefusal>(answer)) << "kind " << answer.index();
    // StaleCookie stands for "not a refusal": no test here expects it, so the caller's comparison
    // fails as well.
    return std::holds_alternative<net::LobbyRefusal>(answer) ? std::get<net::LobbyRefusal>(answer).reason
                                                             : net::LobbyRefusalReason::StaleCookie;
  }
  static std::uint32_t Held(const net::LobbyMessage& answer) {
    EXPECT_TRUE(std::holds_alternative<net::StreamHeld>(answer)) << "kind " << answer.index();
    // Zero is also what Terms expects, so there the check on the kind above is what catches a
    // wrong answer.
    return std::holds_alternative<net::StreamHeld>(answer) ? std::get<net::StreamHeld>(answer).ticks : 0;
  }
  void Terms() {
    // No ticks have come yet, so the lobby holds 0. A failed ASSERT here leaves only this helper,
    // not the test that called it.
    ASSERT_EQ(Held(Ask(kHost, net::StreamTerms{Greet(kHost), Secret(1), code, 77, 5000, {"score1=2"}})), 0u);
  }

  lobby::LobbyClock now{1000, 1767225600};
  // Declared before server because the store inside it keeps a reference to this: members are
  // built in order and destroyed in reverse.
  int finds = 0;
  lobby::LobbyServer server{lobby::LobbyConfig{"", "", Limits()}, [](const std::string&) {},
                            std::make_unique<CountingStore>(finds)};
  std::string code;
};

// On Redis a lookup is a round trip, and a spectator asks four times a second.
TEST_F(SpectatorHubTest, OnlyARoomNotShownIsLookedUpForASpectator) {
  EXPECT_EQ(Refused(Watch(kJoiner, 9, 0, true)), net::LobbyRefusalReason::NotBegun);
  // Without a stream to answer from, the lobby has to ask the store whether the room exists at
  // all, which tells NotBegun from NoRoom.
  EXPECT_EQ(finds, 1);
  Terms();
  ASSERT_TRUE(std::holds_alternative<net::WatchTerms>(Watch(kJoiner, 9, 0, true)));
  ASSERT_TRUE(std::holds_alternative<net::WatchTicks>(Watch(kJoiner, 9, 0)));
  EXPECT_EQ(finds, 1);
}

TEST_F(SpectatorHubTest, OnlyTheRoomsHostStreamsAndNothingBeforeTheTerms) {
  EXPECT_EQ(Refused(Stream(0, Match(10))), net::LobbyRefusalReason::NotBegun);
  EXPECT_EQ(Refused(Watch(kJoiner, 9, 0, true)), net::LobbyRefusalReason::NotBegun);
  // Knowing the code is not enough to stream: the secret must be the host's, and the refusal is
  // the same as for a room that does not exist.
  EXPECT_EQ(Refused(Ask(kStranger, net::StreamTerms{Greet(kStranger), Secret(2), code, 1, 0, {}})),
            net::LobbyRefusalReason::NoRoom);
  Terms();
  EXPECT_EQ(Refused(Stream(0, Match(10), false, 2)), net::LobbyRefusalReason::NoRoom) << "another secret";
  const auto terms = std::get<net::WatchTerms>(Watch(kJoiner, 9, 0, true));
  EXPECT_EQ(terms.seed, 77u);
  EXPECT_EQ(terms.matchTicks, 5000u);
  EXPECT_EQ(terms.settings, std::vector<std::string>{"score1=2"});
  code = "ZZZZZZ";
  EXPECT_EQ(Refused(Watch(kJoiner, 9, 0, true)), net::LobbyRefusalReason::NoRoom);
}

TEST_F(SpectatorHubTest, TicksAreTakenOnceInOrderAndReadFromAnyTick) {
  Terms();
  const std::vector<TickCommands> match = Match(1200);
  EXPECT_EQ(Held(Stream(0, {match.begin(), match.begin() + 500})), 500u);
  // Ticks 300 to 499 are held already, so of these 600 only the last 400 are new: 500 + 400 = 900.
  EXPECT_EQ(Held(Stream(300, {match.begin() + 300, match.begin() + 900})), 900u) << "again, and more";
  // Ticks 900 to 999 are missing, so none of these 200 are taken. The answer of 900 tells the host
  // where to go on from.
  EXPECT_EQ(Held(Stream(1000, {match.begin() + 1000, match.end()})), 900u) << "past a gap: held back";
  EXPECT_EQ(Held(Stream(900, {match.begin() + 900, match.end()}, true)), 1200u);
  EXPECT_EQ(Held(Stream(1200, Match(5))), 1200u) << "nothing after the end";
  // Tick 6 is the last with the first keys and 7 the first with the next, so reading starts both
  // inside a run and at its edge; 1199 leaves a single tick.
  for (std::uint32_t from : {0u, 6u, 7u, 1199u}) {
    std::vector<TickCommands> read;
    // One answer need not hold all the rest, so each request starts where the ticks read so far
    // end.
    while (from + read.size() < 1200) {
      const auto answer = std::get<net::WatchTicks>(Watch(kJoiner, 9, from + static_cast<std::uint32_t>(read.size())));
      EXPECT_EQ(answer.heldTicks, 1200u);
      EXPECT_TRUE(answer.ended);
      // Must stop the test: an answer without runs would add nothing to read, and the loop would
      // never end.
      ASSERT_FALSE(answer.runs.empty());
      ASSERT_TRUE(net::ExpandRuns(answer.runs, read));
    }
    EXPECT_TRUE(std::equal(read.begin(), read.end(), match.begin() + from)) << "from " << from;
  }
}

TEST_F(SpectatorHubTest, PlacesAreLimitedPerRoomAndInAllAndFreedBySilence) {
  Terms();
  EXPECT_TRUE(std::holds_alternative<net::WatchTicks>(Watch(kJoiner, 10, 0)));
  EXPECT_TRUE(std::holds_alternative<net::WatchTicks>(Watch(kJoiner, 10, 0))) << "the same place, asked again";
  EXPECT_TRUE(std::holds_alternative<net::WatchTicks>(Watch(kStranger, 11, 0)));
  EXPECT_EQ(Refused(Watch(kJoiner, 12, 0)), net::LobbyRefusalReason::RoomWatched);
  // A second room takes the lobby's third place; a fourth spectator finds the lobby full.
  const std::string first = code;
  code = std::get<net::RoomOpen>(Ask(kHost, net::CreateRoom{Greet(kHost), Secret(3), "host"})).code;
  ASSERT_EQ(Held(Ask(kHost, net::StreamTerms{Greet(kHost), Secret(3), code, 1, 0, {}})), 0u);
  EXPECT_TRUE(std::holds_alternative<net::WatchTicks>(Watch(kJoiner, 12, 0)));
  // This room has only one of its two places taken, so it is the lobby's total of three that
  // refuses.
  EXPECT_EQ(Refused(Watch(kJoiner, 13, 0)), net::LobbyRefusalReason::WatchersFull);
  EXPECT_EQ(server.Spectators().Spectators(), 3u);
  // Places silent for long enough are freed; one that kept asking keeps its own.
  now.steadyMs += lobby::kSpectatorSilentMs - 1;
  code = first;
  EXPECT_TRUE(std::holds_alternative<net::WatchTicks>(Watch(kJoiner, 10, 0)));
  now.steadyMs += 1;
  server.Expire(now.steadyMs);
  // Spectators 11 and 12 have now been silent for exactly the limit, which is enough to free them;
  // 10 asked a millisecond ago.
  EXPECT_EQ(server.Spectators().Spectators(), 1u);
  EXPECT_TRUE(std::holds_alternative<net::WatchTicks>(Watch(kJoiner, 12, 0)));
  // Spectators 10 and 12 fill the first room again. The lobby has two of three places taken, so
  // this time the room is what refuses.
  EXPECT_EQ(Refused(Watch(kJoiner, 13, 0)), net::LobbyRefusalReason::RoomWatched);
}

TEST_F(SpectatorHubTest, AStreamGoesWithItsRoom) {
  Terms();
  Stream(0, Match(100));
  ASSERT_TRUE(std::holds_alternative<net::WatchTicks>(Watch(kJoiner, 10, 0)));
  // Sent through Handle because leaving gets no answer, which Ask would count as a failure.
  EXPECT_FALSE(server.Handle(kHost, net::EncodeLobby(net::LeaveRoom{Greet(kHost), Secret(1), code}), now));
  EXPECT_EQ(Refused(Stream(100, Match(10))), net::LobbyRefusalReason::NoRoom) << "a host that left streams no more";
  EXPECT_TRUE(std::holds_alternative<net::WatchTicks>(Watch(kJoiner, 10, 0))) << "what was shown stays";
  now.steadyMs += lobby::kRoomKeptMs;
  server.Expire(now.steadyMs);
  EXPECT_EQ(server.Spectators().Streams(), 0u);
  EXPECT_EQ(server.Spectators().Spectators(), 0u);
  // The ticks themselves must be given back too, not just the stream's entry.
  EXPECT_EQ(server.Spectators().RunsHeld(), 0u);
}

TEST(WatchPace, CatchesUpAtOnceThenFollowsASecondBehind) {
  struct Case {
    int held, next;
    bool ended;
    int due;
  };
  // While the match runs, the last 40 ticks held are kept in reserve: 40 ahead gives 0 and 41
  // gives 1. Up to 160 ahead it is one tick at a time; at 161 the whole lag is run at once, 161 -
  // 40 = 121. Once the match has ended there is no reserve, and the ticks left run singly down to
  // none.
  const Case cases[] = {
      {0, 0, false, 0},     {40, 0, false, 0},   {41, 0, false, 1},       {160, 0, false, 1},
      {161, 0, false, 121}, {72000, 0, false, 71960}, {100, 90, true, 1}, {100, 100, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(net::WatchTicksDue(c.held, c.next, c.ended), c.due) << c.held << " held, next " << c.next;
  }
}

// The host's feed and a spectator through the lobby in one process, every third datagram each way lost.
TEST(SpectatorStream, ASpectatorGetsEveryTickOverALossyLink) {
  lobby::LobbyClock now{5000, 1767225600};
  lobby::LobbyServer server{lobby::LobbyConfig{}, [](const std::string&) {}};
  int sent = 0;
  // Delivers a datagram to the lobby unless it is lost, and its answer back unless that is lost.
  const auto Deliver = [&](const net::LobbyAddress& from, const std::string& bytes, auto&& take) {
    // One counter serves both directions and both senders, and an answer moves it only if there is
    // one. Send 1 reaches the lobby, its answer is 2 and arrives, and send 3 is dropped before
    // Handle sees it. The pattern is fixed, so a failure repeats exactly.
    if (++sent % 3 == 0) return;
    const std::optional<std::string> answer = server.Handle(from, bytes, now);
    if (answer && ++sent % 3 != 0) take(*answer);
  };
  std::string code;
  net::LobbyClient host = net::LobbyClient::ToHost("lobby", Secret(1), "host", now.steadyMs);
  while (host.GetState() == net::LobbyClient::State::Asking) {
    if (const auto due = host.Due(now.steadyMs)) Deliver(kHost, *due, [&](const std::string& a) { host.Receive(a, now.steadyMs); });
    // Time has to pass for a lost request to fall due again.
    now.steadyMs += 10;
  }
  const std::vector<TickCommands> match = Match(3000);
  net::StreamFeed feed(Secret(1), host.Code(), 42, 3000, {"score2=1"});
  ASSERT_TRUE(feed.Fits());
  std::optional<net::WatchClient> watcher;
  // A frame is 25 ms and brings one tick, so the match takes 3000 frames. The limit of 6000 leaves
  // as many again for resending and catching up, and ends the loop if either side gets stuck.
  for (int frame = 0; frame < 6000 && !(feed.Done() && watcher && watcher->Complete()); ++frame, now.steadyMs += 25) {
    // The spectator comes 20 s into the match.
    if (frame < static_cast<int>(match.size())) feed.Add(match[static_cast<std::size_t>(frame)]);
    // Comes true once, on the frame after the last tick was added.
    if (frame == static_cast<int>(match.size())) feed.End();
    for (const std::string& d : feed.Due(now.steadyMs)) Deliver(kHost, d, [&](const std::string& a) { feed.Receive(a); });
    if (frame < 800) continue;
    // Made once, when 801 ticks have already been added to the feed, so it has to fetch that
    // backlog while new ticks keep coming.
    if (!watcher) watcher.emplace("lobby", Secret(9), host.Code(), now.steadyMs);
    for (const std::string& d : watcher->Due(now.steadyMs)) {
      Deliver(kJoiner, d, [&](const std::string& a) { watcher->Receive(a, now.steadyMs); });
    }
    ASSERT_NE(watcher->GetState(), net::WatchClient::State::Failed) << watcher->Error();
  }
  EXPECT_TRUE(feed.Done());
  ASSERT_TRUE(watcher && watcher->Complete());
  EXPECT_EQ(watcher->Terms().seed, 42u);
  EXPECT_EQ(watcher->Terms().settings, std::vector<std::string>{"score2=1"});
  // Compares the whole match, so a tick lost, doubled or out of order at any resend would show,
  // presses included.
  EXPECT_EQ(watcher->Ticks(), match);
}

TEST(SpectatorStream, TermsLongerThanADatagramAreNotShown) {
  // As many settings as allowed, each as long as allowed: within both limits, yet too long
  // together.
  const std::vector<std::string> settings(net::kMaxStreamSettings, std::string(net::kMaxStreamSettingText, 'x'));
  EXPECT_FALSE(net::StreamFeed(Secret(1), "K7MQ2P", 1, 0, settings).Fits());
  // Same secret, code and seed with one short setting, so the refusal above can only come from the
  // settings' length.
  EXPECT_TRUE(net::StreamFeed(Secret(1), "K7MQ2P", 1, 0, {"score1=9"}).Fits());
}

}  // namespace
