// Both room stores keep the same contract: a room opened, found, joined and waited in, every refusal,
// the limits, the public list. The Redis store runs against a real redis-server of the test's own, also with two stores
// on it as two lobbies would be, with its keys expiring, and with the server gone and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lobby/lobby_server.h"
#include "lobby/lobby_test_support.h"
#include "lobby/memory_room_store.h"
#include "lobby/redis_room_store.h"
#include "lobby/redis_server.h"

namespace {

using lobby::RoomSeat;
using lobby::StoreStatus;
using lobby_test::Secret;

// Holds the memory and the Redis room stores to one set of cases, then tests what only the Redis
// store has: several lobbies on one server, expiry, lost connections, passwords and waits answered
// from a lobby's own copy. The contract cases run once for each kind of store on a time that
// stands still at kNowMs, and cases about retries and keep-alives use SteadyMs. RedisFixture
// starts one shared server on first use and separates the cases by key prefix; cases that stop a
// server, count its scripts or need a password start their own.
constexpr std::uint64_t kNowMs = 1000;

// The key is filled with the secret's byte plus one, so a store that mixed up the two would be
// noticed. The codes are offered in order, and both bounds are 100, out of the way of cases that
// do not test them.
lobby::NewRoom RoomFor(std::uint8_t secret, net::LobbyAddress from, std::vector<std::string> codes) {
  lobby::NewRoom room{RoomSeat{Secret(secret), from, "host-blob"}, {}, std::move(codes), 100, 100};
  room.key.fill(static_cast<std::uint8_t>(secret + 1));
  return room;
}

net::PublicRoom Listing(const std::string& code, const std::string& name,
                        net::RoomStage stage = net::RoomStage::Waiting) {
  return {code, name, stage, 0, 0, 0};
}

// A store that could not answer gives "(no list)" in place of an empty vector, so a failure cannot
// pass for a list without rooms.
std::vector<std::string> Codes(const std::optional<net::RoomList>& list) {
  std::vector<std::string> codes;
  if (!list) return {"(no list)"};
  for (const net::PublicRoom& room : list->rooms) codes.push_back(room.code);
  return codes;
}

// One redis-server for every case, each case under a key prefix of its own.
class RedisFixture {
 public:
  static lobby_test::RedisServer& Server() {
    // Built on the first call and destroyed when the program ends, which stops the server.
    static lobby_test::RedisServer server;
    return server;
  }
  static const std::string& StartOnce() {
    // The initialiser runs once, so a machine without Redis pays for one failed start and later
    // cases skip with the reason kept here. An empty string means that the server is running.
    static std::string why = [] {
      std::string reason;
      return Server().Start(0, reason) ? std::string() : reason;
    }();
    return why;
  }
  static lobby::RedisStoreSettings Settings(const std::string& tag = {}) {
    lobby::RedisStoreSettings settings;
    settings.host = "127.0.0.1";
    settings.port = Server().Port();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is read from the running test, so this must be called from within one. Two
    // stores given the same tag in one case share their keys, which is how two lobbies on one
    // Redis are made.
    settings.keyPrefix = std::string("test:") + test->test_suite_name() + "." + test->name() + tag + ":";
    return settings;
  }
};

class RoomStoreContract : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // The kind is compared first, so the memory cases neither start a server nor are skipped for
    // want of one.
    if (GetParam() == "redis" && !RedisFixture::StartOnce().empty()) {
      GTEST_SKIP() << "no Redis: " << RedisFixture::StartOnce();
    }
    Fresh("");
  }
  // An empty store of the kind under test; tag tells it from the case's others.
  void Fresh(const std::string& tag) {
    // Any kind other than "memory" falls through to Redis, so a third store needs a branch here
    // and in SetUp.
    if (GetParam() == "memory") {
      store = std::make_unique<lobby::MemoryRoomStore>();
    } else {
      // Nothing is deleted on the server: the store is empty because its prefix is unused. A tag
      // used twice in one case would bring the earlier rooms back.
      store = std::make_unique<lobby::RedisRoomStore>(RedisFixture::Settings(tag),
                                                      [this](const std::string& line) { log.push_back(line); });
    }
  }
  void TearDown() override {
    // The contract has no case in which a store should have something to say, so any line logged
    // fails the test.
    for (const std::string& line : log) ADD_FAILURE() << "logged: " << line;
  }

  // Declared before the store, so it outlives it and can still take a line logged while the store
  // closes.
  std::vector<std::string> log;
  std::unique_ptr<lobby::RoomStore> store;
};

TEST_P(RoomStoreContract, OpensFindsSeatsAndWaits) {
  const lobby::NewRoom room = RoomFor(1, lobby_test::kHost, {"AAAAAA", "BBBBBB"});
  const lobby::RoomAnswer opened = store->Open(room, kNowMs);
  ASSERT_EQ(opened.status, StoreStatus::Done);
  EXPECT_EQ(opened.code, "AAAAAA");
  EXPECT_FALSE(opened.again);
  EXPECT_EQ(store->HostsCode(Secret(1), kNowMs).code, "AAAAAA");
  EXPECT_EQ(store->HostsCode(Secret(2), kNowMs).status, StoreStatus::NoRoom);
  // The host is known by its secret: the code offered now is ignored, and the answer is marked as
  // a repeat.
  const lobby::RoomAnswer reopened = store->Open(RoomFor(1, lobby_test::kHost, {"CCCCCC"}), kNowMs);
  EXPECT_EQ(reopened.code, "AAAAAA") << "a host asking again gets its room, not another";
  EXPECT_TRUE(reopened.again);
  EXPECT_EQ(store->Rooms(), 1u);

  const lobby::RoomAnswer found = store->Find("AAAAAA", kNowMs);
  ASSERT_EQ(found.status, StoreStatus::Done);
  EXPECT_EQ(found.room.host.address, lobby_test::kHost);
  EXPECT_EQ(found.room.host.blob, "host-blob");
  EXPECT_EQ(found.room.key, room.key);
  EXPECT_FALSE(found.room.joiner);
  EXPECT_FALSE(found.room.left);

  const net::LobbyAddress moved{lobby_test::kHost.ip, 41000};
  // The wait carries an empty blob. It updates the host's address only; the blob given at opening
  // is still there when the joiner is seated below.
  const lobby::RoomAnswer waited = store->Await("AAAAAA", RoomSeat{Secret(1), moved, {}}, kNowMs);
  ASSERT_EQ(waited.status, StoreStatus::Done);
  EXPECT_EQ(waited.room.host.address, moved) << "the host is where it last asked from";
  EXPECT_FALSE(waited.room.joiner);

  // The length is given because the text has a zero byte in it: 6 + 1 + 4 = 11 bytes. Without it
  // the string would end after "joiner".
  const RoomSeat joiner{Secret(2), lobby_test::kJoiner, std::string("joiner\0blob", 11)};
  const lobby::RoomAnswer seated = store->Seat("AAAAAA", joiner, kNowMs);
  ASSERT_EQ(seated.status, StoreStatus::Done);
  EXPECT_FALSE(seated.again);
  EXPECT_EQ(seated.room.host.address, moved);
  EXPECT_EQ(seated.room.host.blob, "host-blob");
  const lobby::RoomAnswer paired = store->Await("AAAAAA", RoomSeat{Secret(1), moved, {}}, kNowMs);
  ASSERT_TRUE(paired.room.joiner);
  EXPECT_EQ(paired.room.joiner->address, lobby_test::kJoiner);
  EXPECT_EQ(paired.room.joiner->blob, joiner.blob) << "blobs are bytes, zeros too";
  EXPECT_EQ(paired.room.joiner->secret, Secret(2));
  // A joiner whose answer was lost asks again with the same secret and must get its seat back,
  // where another secret is told the room is taken.
  const lobby::RoomAnswer reseated = store->Seat("AAAAAA", joiner, kNowMs);
  EXPECT_EQ(reseated.status, StoreStatus::Done) << "the same joiner again";
  EXPECT_TRUE(reseated.again);
  ASSERT_TRUE(reseated.room.joiner);
  EXPECT_EQ(reseated.room.joiner->address, lobby_test::kJoiner);
  EXPECT_EQ(store->Seat("AAAAAA", RoomSeat{Secret(3), lobby_test::kStranger, "x"}, kNowMs).status,
            StoreStatus::Taken);
}

TEST_P(RoomStoreContract, RefusesStrangersAndTheRoomsLeft) {
  ASSERT_EQ(store->Open(RoomFor(1, lobby_test::kHost, {"AAAAAA"}), kNowMs).status, StoreStatus::Done);
  const RoomSeat stranger{Secret(9), lobby_test::kStranger, "x"};
  EXPECT_EQ(store->Find("ZZZZZZ", kNowMs).status, StoreStatus::NoRoom);
  EXPECT_EQ(store->Seat("ZZZZZZ", stranger, kNowMs).status, StoreStatus::NoRoom);
  EXPECT_EQ(store->Await("ZZZZZZ", RoomSeat{Secret(1), lobby_test::kHost, {}}, kNowMs).status, StoreStatus::NoRoom);
  // A wrong secret is answered just as a missing room is, so the answer does not reveal that the
  // room exists.
  EXPECT_EQ(store->Await("AAAAAA", stranger, kNowMs).status, StoreStatus::NoRoom) << "not the host's secret";
  EXPECT_EQ(store->Leave("AAAAAA", Secret(9), kNowMs), StoreStatus::NoRoom);
  // The refused Leave above must not have marked the room.
  EXPECT_FALSE(store->Find("AAAAAA", kNowMs).room.left);

  EXPECT_EQ(store->Leave("AAAAAA", Secret(1), kNowMs), StoreStatus::Done);
  EXPECT_EQ(store->Leave("AAAAAA", Secret(1), kNowMs), StoreStatus::NoRoom) << "left once";
  // A room left can still be found, marked as left. That is what lets a late joiner hear HostLeft
  // in place of NoRoom, while the host itself is told NoRoom from now on.
  EXPECT_TRUE(store->Find("AAAAAA", kNowMs).room.left);
  EXPECT_EQ(store->Seat("AAAAAA", stranger, kNowMs).status, StoreStatus::HostLeft);
  EXPECT_EQ(store->Await("AAAAAA", RoomSeat{Secret(1), lobby_test::kHost, {}}, kNowMs).status, StoreStatus::NoRoom);
  EXPECT_EQ(store->HostsCode(Secret(1), kNowMs).code, "AAAAAA") << "the code stays taken after the room is left";
  EXPECT_EQ(store->Rooms(), 1u);
}

TEST_P(RoomStoreContract, BoundsTheRoomsInAllAndPerAddress) {
  // Each row opens AAAAAA, BBBBBB and CCCCCC from one address, leaves BBBBBB, and then tries a
  // fourth room with lastCodes under the row's two bounds.
  struct Case {
    const char* what;
    std::size_t maxRooms;
    std::size_t maxRoomsPerAddress;
    std::vector<std::string> lastCodes;
    StoreStatus last;
  };
  // The first two rows set one bound to the 3 rooms already open and the other out of reach, so
  // the status tells which one refused. The last row allows exactly the fourth room, and has to
  // pass over AAAAAA to find DDDDDD free.
  const Case cases[] = {
      {"full", 3, 10, {"DDDDDD"}, StoreStatus::Full},
      {"that address holds its share", 10, 3, {"DDDDDD"}, StoreStatus::AddressFull},
      {"every code offered is taken", 10, 10, {"AAAAAA", "CCCCCC"}, StoreStatus::NoFreeCode},
      {"one more fits", 4, 4, {"AAAAAA", "DDDDDD"}, StoreStatus::Done},
  };
  // Counts on through all the rows, because a secret seen before in a store would get its old room
  // back and not open a new one.
  std::uint8_t secret = 10;
  for (const Case& c : cases) {
    Fresh(c.what);
    for (const char* code : {"AAAAAA", "BBBBBB", "CCCCCC"}) {
      lobby::NewRoom room = RoomFor(++secret, lobby_test::kHost, {code});
      room.maxRooms = c.maxRooms;
      room.maxRoomsPerAddress = c.maxRoomsPerAddress;
      ASSERT_EQ(store->Open(room, kNowMs).status, StoreStatus::Done) << c.what;
    }
    // After the loop secret belongs to the host of CCCCCC, so one less is the host of BBBBBB: in
    // the first row the three are 11, 12 and 13, and 12 leaves.
    EXPECT_EQ(store->Leave("BBBBBB", Secret(static_cast<std::uint8_t>(secret - 1)), kNowMs), StoreStatus::Done)
        << "a room left still counts";
    lobby::NewRoom last = RoomFor(++secret, lobby_test::kHost, c.lastCodes);
    last.maxRooms = c.maxRooms;
    last.maxRoomsPerAddress = c.maxRoomsPerAddress;
    const lobby::RoomAnswer answer = store->Open(last, kNowMs);
    EXPECT_EQ(answer.status, c.last) << c.what;
    if (c.last == StoreStatus::Done) {
      EXPECT_EQ(answer.code, "DDDDDD");
    }
    const net::LobbyAddress elsewhere{0x0A000001u, 1000};
    last.host.address = elsewhere;
    last.host.secret = Secret(++secret);
    if (c.last == StoreStatus::AddressFull) {
      // The store holds 3 rooms of the 10 allowed, so nothing but the first address's share stood
      // in the way.
      EXPECT_EQ(store->Open(last, kNowMs).status, StoreStatus::Done) << "another address is not held up";
    }
  }
}

TEST_P(RoomStoreContract, ListsPublicRoomsWaitingFirstThenByName) {
  // EEEEEE is published last yet listed first, since "bo" sorts before "bob"; BBBBBB has the first
  // name of all but is being played, so it comes last.
  const std::vector<net::PublicRoom> listings = {Listing("AAAAAA", "zed"), Listing("BBBBBB", "amy", net::RoomStage::Playing),
                                                 Listing("CCCCCC", "bob"), Listing("DDDDDD", "bob"), Listing("EEEEEE", "bo")};
  std::uint8_t secret = 20;
  for (const net::PublicRoom& listing : listings) {
    ASSERT_EQ(store->Open(RoomFor(++secret, lobby_test::kHost, {listing.code}), kNowMs).status, StoreStatus::Done);
    ASSERT_EQ(store->Publish(listing, 100, kNowMs), StoreStatus::Done) << listing.code;
  }
  EXPECT_EQ(Codes(store->Listed(0, kNowMs)), (std::vector<std::string>{"EEEEEE", "CCCCCC", "DDDDDD", "AAAAAA", "BBBBBB"}));

  // A room joined moves among those played, with its score and time; it is listed once.
  net::PublicRoom played = Listing("CCCCCC", "bob", net::RoomStage::Playing);
  played.hostScore = 2;
  played.joinerScore = 7;
  played.playedSeconds = 61;
  ASSERT_EQ(store->Publish(played, 100, kNowMs), StoreStatus::Done);
  // The new name also moves the room: "[" sorts before the small letters, so AAAAAA goes from last
  // of those waiting to first. The two tabs become one space and the trailing space goes.
  EXPECT_EQ(store->Publish(Listing("AAAAAA", "  \x1b[2Jzed\t\tzed "), 100, kNowMs), StoreStatus::Done);
  const std::optional<net::RoomList> list = store->Listed(0, kNowMs);
  ASSERT_TRUE(list);
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"AAAAAA", "EEEEEE", "DDDDDD", "BBBBBB", "CCCCCC"}));
  EXPECT_EQ(list->rooms.front().name, "[2Jzed zed") << "names are sanitised as they are listed";
  EXPECT_EQ(list->rooms.back(), played);
  EXPECT_EQ(list->pages, 1);

  ASSERT_EQ(store->Open(RoomFor(++secret, lobby_test::kHost, {"FFFFFF"}), kNowMs).status, StoreStatus::Done);
  // Five rooms are listed and the bound is five, so a sixth is refused. The next line shows that
  // the bound applies to new listings, not to updates of one already there.
  EXPECT_EQ(store->Publish(Listing("FFFFFF", "late"), listings.size(), kNowMs), StoreStatus::Full);
  EXPECT_EQ(store->Publish(played, listings.size(), kNowMs), StoreStatus::Done) << "a listed room stays listed";

  // The secrets were handed out from 21 in the order of the listings, which makes 24 the host of
  // DDDDDD.
  ASSERT_EQ(store->Leave("DDDDDD", Secret(24), kNowMs), StoreStatus::Done);
  EXPECT_EQ(Codes(store->Listed(0, kNowMs)), (std::vector<std::string>{"AAAAAA", "EEEEEE", "BBBBBB", "CCCCCC"}))
      << "a room left is unlisted";
}

TEST_P(RoomStoreContract, PagesCoverEveryListedRoomOnce) {
  EXPECT_EQ(store->Listed(0, kNowMs)->pages, 0) << "an empty list has no pages";
  const std::size_t count = 2 * net::kPublicRoomsPerPage + 3;
  for (std::size_t i = 0; i < count; ++i) {
    // Starting at 10 keeps the codes at six characters for up to 90 rooms.
    const std::string code = "ROOM" + std::to_string(10 + i);
    // Every room needs a host secret of its own, or Open would hand back the first room. All come
    // from one address, so the count must also stay within RoomFor's bound of 100.
    ASSERT_EQ(store->Open(RoomFor(static_cast<std::uint8_t>(50 + i), lobby_test::kHost, {code}), kNowMs).status,
              StoreStatus::Done);
    ASSERT_EQ(store->Publish(Listing(code, "room " + std::to_string(100 + i)), 100, kNowMs), StoreStatus::Done);
  }
  std::vector<std::string> seen;
  for (std::uint16_t page = 0; page < 3; ++page) {
    const std::optional<net::RoomList> list = store->Listed(page, kNowMs);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->page, page);
    EXPECT_EQ(list->pages, 3);
    for (const net::PublicRoom& room : list->rooms) seen.push_back(room.name);
  }
  ASSERT_EQ(seen.size(), count);
  for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(seen[i], "room " + std::to_string(100 + i));
  const std::optional<net::RoomList> past = store->Listed(3, kNowMs);
  ASSERT_TRUE(past);
  // A page past the end is an empty list with the true number of pages; no list at all would mean
  // that the store could not be reached.
  EXPECT_TRUE(past->rooms.empty());
  EXPECT_EQ(past->pages, 3);
}

// The parameter becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, so a new kind has to be spelled that way.
INSTANTIATE_TEST_SUITE_P(Stores, RoomStoreContract, ::testing::Values("memory", "redis"),
                         [](const ::testing::TestParamInfo<std::string>& kind) { return kind.param; });

class RedisRoomStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string& why = RedisFixture::StartOnce(); !why.empty()) GTEST_SKIP() << "no Redis: " << why;
  }
  // All the stores of a case write to the one log, so with two lobbies the expected number of
  // lines is the sum of both.
  std::unique_ptr<lobby::RedisRoomStore> MakeStore(lobby::RedisStoreSettings settings) {
    return std::make_unique<lobby::RedisRoomStore>(settings, [this](const std::string& line) { log.push_back(line); });
  }
  // Asks until the answer comes, for at most 10 s of the wall clock.
  static bool Eventually(const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // A clock that moves by itself and is not set back, for cases in which the store must see time
  // pass between requests, such as its wait before trying Redis again.
  static std::uint64_t SteadyMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }

  std::vector<std::string> log;
};

TEST_F(RedisRoomStoreTest, TwoLobbiesOnOneRedisServeTheSameRooms) {
  const auto lobbyA = MakeStore(RedisFixture::Settings());
  // The same settings and so the same prefix: the two stores see one set of rooms, as two lobbies
  // on one Redis do.
  const auto lobbyB = MakeStore(RedisFixture::Settings());
  ASSERT_EQ(lobbyA->Open(RoomFor(1, lobby_test::kHost, {"AAAAAA"}), kNowMs).status, StoreStatus::Done);
  EXPECT_EQ(lobbyB->Open(RoomFor(2, lobby_test::kStranger, {"AAAAAA"}), kNowMs).status, StoreStatus::NoFreeCode)
      << "a code taken through one lobby is taken for all";
  const lobby::RoomAnswer seated = lobbyB->Seat("AAAAAA", RoomSeat{Secret(3), lobby_test::kJoiner, "j"}, kNowMs);
  ASSERT_EQ(seated.status, StoreStatus::Done);
  EXPECT_EQ(seated.room.host.address, lobby_test::kHost);
  const lobby::RoomAnswer waited = lobbyA->Await("AAAAAA", RoomSeat{Secret(1), lobby_test::kHost, {}}, kNowMs);
  ASSERT_TRUE(waited.room.joiner) << "the host's lobby hears of the joiner through Redis";
  EXPECT_EQ(waited.room.joiner->address, lobby_test::kJoiner);
  EXPECT_EQ(waited.room.key, seated.room.key);
  EXPECT_EQ(lobbyA->Seat("AAAAAA", RoomSeat{Secret(4), lobby_test::kStranger, "s"}, kNowMs).status,
            StoreStatus::Taken);
  EXPECT_EQ(lobbyA->Rooms(), 1u);
  EXPECT_EQ(lobbyB->Rooms(), 1u);
  EXPECT_TRUE(log.empty());
}

TEST_F(RedisRoomStoreTest, KeysExpireOnRedisOwnClock) {
  lobby::RedisStoreSettings settings = RedisFixture::Settings();
  // Short times let the rooms run out while the test waits. The time passed in stays at kNowMs
  // throughout, so only the server's clock can end them.
  settings.hostSilentMs = 1000;
  settings.roomKeptMs = 1500;
  const auto store = MakeStore(settings);
  lobby::NewRoom room = RoomFor(1, lobby_test::kHost, {"AAAAAA"});
  // Two is what this address will hold once BBBBBB is open, so the last Open of the case succeeds
  // only if both rooms have stopped counting.
  room.maxRoomsPerAddress = 2;
  ASSERT_EQ(store->Open(room, kNowMs).status, StoreStatus::Done);
  ASSERT_EQ(store->Open(RoomFor(2, lobby_test::kHost, {"BBBBBB"}), kNowMs).status, StoreStatus::Done);
  ASSERT_EQ(store->Leave("BBBBBB", Secret(2), kNowMs), StoreStatus::Done);

  // The first joiner takes the seat; the others are told it is taken until the silent host has left.
  std::uint8_t joiner = 10;
  EXPECT_TRUE(Eventually([&] {
    // Each try brings a new secret, since the joiner already seated would be greeted as the same
    // one again. At most 200 tries starting from 11 stay within a byte.
    return store->Seat("AAAAAA", RoomSeat{Secret(++joiner), lobby_test::kJoiner, "j"}, kNowMs).status ==
           StoreStatus::HostLeft;
  })) << "a silent host has left its room";
  // BBBBBB was left at once but is still found for a while; it has to disappear with its code, its
  // host's secret and its place in the count.
  EXPECT_TRUE(Eventually([&] { return store->Find("BBBBBB", kNowMs).status == StoreStatus::NoRoom; }));
  EXPECT_EQ(store->HostsCode(Secret(2), kNowMs).status, StoreStatus::NoRoom);
  EXPECT_TRUE(Eventually([&] { return store->Rooms() == 0; }));
  room.host.secret = Secret(4);
  room.codes = {"CCCCCC"};
  EXPECT_EQ(store->Open(room, kNowMs).status, StoreStatus::Done) << "the rooms gone no longer count against the address";
  EXPECT_TRUE(log.empty());
}

TEST_F(RedisRoomStoreTest, SaysOnceWhenRedisIsGoneAndComesBackToIt) {
  // A server of its own, because stopping the shared one would fail the cases that run after this
  // one.
  lobby_test::RedisServer own;
  std::string why;
  ASSERT_TRUE(own.Start(0, why)) << why;
  lobby::RedisStoreSettings settings = RedisFixture::Settings();
  settings.port = own.Port();
  const auto store = MakeStore(settings);
  ASSERT_EQ(store->Open(RoomFor(1, lobby_test::kHost, {"AAAAAA"}), SteadyMs()).status, StoreStatus::Done);

  own.Stop();
  // Fifteen requests in all: each is refused as unavailable, yet the loss is logged only once.
  for (int request = 0; request < 5; ++request) {
    EXPECT_EQ(store->Find("AAAAAA", SteadyMs()).status, StoreStatus::Unavailable);
    EXPECT_EQ(store->Open(RoomFor(2, lobby_test::kHost, {"BBBBBB"}), SteadyMs()).status, StoreStatus::Unavailable);
    EXPECT_FALSE(store->Listed(0, SteadyMs()));
  }
  ASSERT_EQ(log.size(), 1u);
  // Stop forgets the process but keeps the port, so the message can still be checked against it
  // and the server started there again.
  EXPECT_NE(log[0].find("lost the room store at redis://127.0.0.1:" + std::to_string(own.Port())), std::string::npos)
      << log[0];

  ASSERT_TRUE(own.Start(settings.port, why)) << why;
  // Early tries may fall within the store's wait between connection attempts, so it is asked until
  // one gets through. The restarted server is empty, so BBBBBB is free.
  EXPECT_TRUE(Eventually([&] {
    store->Expire(SteadyMs());
    return store->Open(RoomFor(2, lobby_test::kHost, {"BBBBBB"}), SteadyMs()).status == StoreStatus::Done;
  })) << "back within the backoff's bound";
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find("is back"), std::string::npos) << log[1];
}

TEST_F(RedisRoomStoreTest, GivesTheStoresPasswordAndNeverLogsIt) {
  lobby_test::RedisServer own;
  std::string why;
  ASSERT_TRUE(own.Start(0, why, "store-pass-7")) << why;
  lobby::RedisStoreSettings settings = RedisFixture::Settings();
  settings.port = own.Port();
  // No password first, then a wrong one: either way the store counts as unavailable and says so in
  // one line.
  for (const char* password : {"", "wrong-pass-7"}) {
    settings.password = password;
    log.clear();
    EXPECT_EQ(MakeStore(settings)->Find("AAAAAA", SteadyMs()).status, StoreStatus::Unavailable) << password;
    ASSERT_EQ(log.size(), 1u) << password;
    // The wrong password and the server's share their ending, so this one search would find either
    // of them in the line.
    EXPECT_EQ(log[0].find("pass-7"), std::string::npos) << log[0];
  }
  settings.password = "store-pass-7";
  log.clear();
  EXPECT_EQ(MakeStore(settings)->Open(RoomFor(1, lobby_test::kHost, {"AAAAAA"}), SteadyMs()).status, StoreStatus::Done);
  EXPECT_TRUE(log.empty());
}

// The scripts the server has run, each step one.
std::uint64_t ScriptsRun(const lobby_test::RedisServer& server) {
  const std::string info = server.Ask("INFO commandstats");
  std::uint64_t total = 0;
  // The colon keeps the count for eval from matching evalsha's entry. A command not yet run has no
  // entry and adds nothing; stoull reads the digits and stops at the comma after them.
  for (const std::string name : {"cmdstat_evalsha:calls=", "cmdstat_eval:calls="}) {
    const std::size_t at = info.find(name);
    if (at != std::string::npos) total += std::stoull(info.substr(at + name.size()));
  }
  return total;
}

// Gives each case a server that only its own stores use, because the script counts are for the
// whole server and another case's calls would spoil them.
class RedisWaitingHostTest : public RedisRoomStoreTest {
 protected:
  void SetUp() override {
    RedisRoomStoreTest::SetUp();
    // A skip in the base's SetUp only returns from that function, so without this check a machine
    // lacking Redis would fail at the start below and not skip.
    if (IsSkipped()) return;
    std::string why;
    ASSERT_TRUE(own.Start(0, why)) << why;
    settings = RedisFixture::Settings();
    settings.port = own.Port();
  }
  lobby::RoomAnswer Wait(lobby::RedisRoomStore& store, const char* code, std::uint8_t secret) {
    return store.Await(code, RoomSeat{Secret(secret), lobby_test::kHost, {}}, SteadyMs());
  }

  lobby_test::RedisServer own;
  lobby::RedisStoreSettings settings;
};

TEST_F(RedisWaitingHostTest, WaitsAreAnsweredHereUntilAnotherLobbyChangesTheRoom) {
  const auto lobbyA = MakeStore(settings);
  const auto lobbyB = MakeStore(settings);
  ASSERT_EQ(lobbyA->Open(RoomFor(1, lobby_test::kHost, {"AAAAAA"}), SteadyMs()).status, StoreStatus::Done);
  ASSERT_EQ(lobbyA->Open(RoomFor(2, lobby_test::kHost, {"BBBBBB"}), SteadyMs()).status, StoreStatus::Done);
  // One wait for each room before counting starts, so that what a lobby needs from Redis to answer
  // later waits is already fetched.
  ASSERT_EQ(Wait(*lobbyA, "AAAAAA", 1).status, StoreStatus::Done);
  ASSERT_EQ(Wait(*lobbyA, "BBBBBB", 2).status, StoreStatus::Done);

  const std::uint64_t before = ScriptsRun(own);
  for (int ask = 0; ask < 20; ++ask) {
    const lobby::RoomAnswer waited = Wait(*lobbyA, "AAAAAA", 1);
    ASSERT_EQ(waited.status, StoreStatus::Done);
    EXPECT_FALSE(waited.room.joiner);
    EXPECT_EQ(waited.room.host.blob, "host-blob");
  }
  EXPECT_EQ(Wait(*lobbyA, "AAAAAA", 9).status, StoreStatus::NoRoom) << "not the host's secret";
  // Of the 21 waits above, the one with a wrong secret included, at most one may have run a
  // script.
  EXPECT_LE(ScriptsRun(own), before + 1) << "an unchanged room's waits are answered without Redis";

  ASSERT_EQ(lobbyB->Seat("AAAAAA", RoomSeat{Secret(3), lobby_test::kJoiner, "j"}, SteadyMs()).status, StoreStatus::Done);
  // The change reaches the first lobby in its own time, so the wait is repeated until the joiner
  // shows; one ask straight after Seat could still get the older answer.
  EXPECT_TRUE(Eventually([&] { return Wait(*lobbyA, "AAAAAA", 1).room.joiner.has_value(); }))
      << "a joiner seated through another lobby reaches the host";
  EXPECT_EQ(Wait(*lobbyA, "AAAAAA", 1).room.joiner->address, lobby_test::kJoiner);
  // Counted afresh once the joiner has arrived, so the scripts that brought it are not charged to
  // the waits that follow.
  const std::uint64_t played = ScriptsRun(own);
  for (int ask = 0; ask < 20; ++ask) EXPECT_EQ(Wait(*lobbyA, "AAAAAA", 1).room.joiner->address, lobby_test::kJoiner);
  EXPECT_LE(ScriptsRun(own), played + 1) << "a played room's keep-alives, its stream's, are answered without Redis";
  ASSERT_EQ(lobbyB->Leave("BBBBBB", Secret(2), SteadyMs()), StoreStatus::Done);
  EXPECT_TRUE(Eventually([&] { return Wait(*lobbyA, "BBBBBB", 2).status == StoreStatus::NoRoom; }))
      << "a room left through another lobby is left here";
  EXPECT_TRUE(log.empty());
}

TEST_F(RedisWaitingHostTest, TheWaitsHeardReachRedisAsKeepAlives) {
  settings.hostSilentMs = 1000;
  const auto lobbyA = MakeStore(settings);
  const auto lobbyB = MakeStore(settings);
  for (std::uint8_t host = 1; host <= 2; ++host) {
    // Host 1 gets BBBBBB and host 2 gets CCCCCC, the letter being 'A' plus the host's number.
    const std::string code(6, static_cast<char>('A' + host));
    ASSERT_EQ(lobbyA->Open(RoomFor(host, lobby_test::kHost, {code}), SteadyMs()).status, StoreStatus::Done);
    ASSERT_EQ(Wait(*lobbyA, code.c_str(), host).status, StoreStatus::Done);
  }
  // Only the host of BBBBBB goes on asking, for three times the silence a host is allowed.
  const std::uint64_t before = ScriptsRun(own);
  int asks = 0;
  // Three seconds with a pause of 20 ms each round make at most about 150 asks, long enough for a
  // room without keep-alives to lose its host.
  for (const std::uint64_t until = SteadyMs() + 3 * settings.hostSilentMs; SteadyMs() < until; ++asks) {
    ASSERT_EQ(Wait(*lobbyA, "BBBBBB", 1).status, StoreStatus::Done);
    lobbyA->Expire(SteadyMs());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Fewer than one script for every four asks: with 140 asks fewer than 35, the ones run by Expire
  // included. So the waits reach Redis gathered up, not one by one.
  EXPECT_LT(ScriptsRun(own) - before, static_cast<std::uint64_t>(asks / 4)) << asks << " asks";
  EXPECT_EQ(lobbyB->Seat("BBBBBB", RoomSeat{Secret(3), lobby_test::kJoiner, "j"}, SteadyMs()).status,
            StoreStatus::Done)
      << "the host that asked is still there for every lobby";
  // The same lobby held both rooms, so its keep-alives must be for the hosts it has heard from and
  // not for every room it knows.
  EXPECT_EQ(lobbyB->Seat("CCCCCC", RoomSeat{Secret(4), lobby_test::kJoiner, "j"}, SteadyMs()).status,
            StoreStatus::HostLeft);
  EXPECT_TRUE(log.empty());
}

TEST_F(RedisWaitingHostTest, EveryLobbyListsTheSameRoomsWrittenOnlyWhenTheyChange) {
  settings.hostSilentMs = 1000;
  const auto lobbyA = MakeStore(settings);
  const auto lobbyB = MakeStore(settings);
  std::uint8_t secret = 0;
  for (const char* code : {"AAAAAA", "BBBBBB", "CCCCCC"}) {
    ASSERT_EQ(lobbyA->Open(RoomFor(++secret, lobby_test::kHost, {code}), SteadyMs()).status, StoreStatus::Done);
  }
  ASSERT_EQ(lobbyA->Publish(Listing("AAAAAA", "Ana"), 2, SteadyMs()), StoreStatus::Done);
  ASSERT_EQ(lobbyA->Publish(Listing("BBBBBB", "Bo"), 2, SteadyMs()), StoreStatus::Done);
  EXPECT_EQ(Codes(lobbyB->Listed(0, SteadyMs())), (std::vector<std::string>{"AAAAAA", "BBBBBB"}));
  // CCCCCC is open but would be the third listing where two are allowed. This lobby published
  // neither of them, so the count cannot be its own.
  EXPECT_EQ(lobbyB->Publish(Listing("CCCCCC", "Cy"), 2, SteadyMs()), StoreStatus::Full) << "the bound is the store's";

  const std::uint64_t before = ScriptsRun(own);
  for (int report = 0; report < 10; ++report) ASSERT_EQ(lobbyA->Publish(Listing("AAAAAA", "Ana"), 2, SteadyMs()), StoreStatus::Done);
  // At most one script for ten equal reports; a listing may be written again now and then to keep
  // it from running out.
  EXPECT_LE(ScriptsRun(own), before + 1) << "an unchanged listing is not written again at once";
  net::PublicRoom played = Listing("AAAAAA", "Ana", net::RoomStage::Playing);
  played.hostScore = 1;
  ASSERT_EQ(lobbyA->Publish(played, 2, SteadyMs()), StoreStatus::Done);
  const std::optional<net::RoomList> list = lobbyB->Listed(0, SteadyMs());
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"BBBBBB", "AAAAAA"}));
  // A wrong list has already failed the check above; this keeps the index from reaching past its
  // end.
  if (list && list->rooms.size() == 2) {
    EXPECT_EQ(list->rooms[1], played) << "a change is written at once";
  }

  ASSERT_EQ(lobbyA->Leave("BBBBBB", Secret(2), SteadyMs()), StoreStatus::Done);
  EXPECT_EQ(Codes(lobbyB->Listed(0, SteadyMs())), (std::vector<std::string>{"AAAAAA"}));
  EXPECT_EQ(lobbyB->Publish(Listing("BBBBBB", "Bo"), 2, SteadyMs()), StoreStatus::NoRoom) << "a room left is not listed again";
  // Nobody publishes AAAAAA any more: it goes within a host's silence and the time between two writes.
  EXPECT_TRUE(Eventually([&] {
    // Both conditions are needed: a missing list means that Redis did not answer, not that the
    // listing has gone.
    const std::optional<net::RoomList> now = lobbyB->Listed(0, SteadyMs());
    return now && now->rooms.empty() && now->pages == 0;
  }));
  EXPECT_TRUE(log.empty());
}

TEST_F(RedisWaitingHostTest, ALostSubscriptionIsALostStoreAndComesBack) {
  const auto lobbyA = MakeStore(settings);
  const auto lobbyB = MakeStore(settings);
  ASSERT_EQ(lobbyA->Open(RoomFor(1, lobby_test::kHost, {"AAAAAA"}), SteadyMs()).status, StoreStatus::Done);
  ASSERT_EQ(Wait(*lobbyA, "AAAAAA", 1).status, StoreStatus::Done);
  // Redis answers with the number of connections it closed. Two shows that the second lobby had
  // subscribed as well, though no request had been made of it yet.
  ASSERT_EQ(own.Ask("CLIENT KILL TYPE pubsub"), "2") << "both lobbies' subscriptions";
  EXPECT_TRUE(Eventually([&] {
    // No requests are made here, so Expire alone has to notice the loss and bring the connection
    // back. Each lobby logs two lines, which makes four.
    lobbyA->Expire(SteadyMs());
    lobbyB->Expire(SteadyMs());
    return log.size() >= 4;
  }));
  ASSERT_EQ(log.size(), 4u);
  // The two lobbies' lines may come in any order, so they are counted by their words and not
  // looked up by position.
  const auto said = [&](const char* words) {
    return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.find(words) != std::string::npos; });
  };
  EXPECT_EQ(said("lost the room store"), 2) << "once by each lobby";
  EXPECT_EQ(said("is back: rooms and joins are open again"), 2);

  // Nothing said while the subscription was gone is missed.
  ASSERT_EQ(lobbyB->Seat("AAAAAA", RoomSeat{Secret(3), lobby_test::kJoiner, "j"}, SteadyMs()).status, StoreStatus::Done);
  EXPECT_TRUE(Eventually([&] { return Wait(*lobbyA, "AAAAAA", 1).room.joiner.has_value(); }));
}

TEST(LobbyServerWithoutItsStore, RefusesRoomsAndJoinsInPlainWordsAndLetsTheHostWait) {
  std::vector<std::string> log;
  const auto keep = [&log](const std::string& line) { log.push_back(line); };
  lobby::RedisStoreSettings nobody;
  nobody.host = "127.0.0.1";
  // The port was free a moment ago and nothing is started on it, so connecting is refused and the
  // store is down from the first request.
  nobody.port = lobby_test::RedisServer::FreePort();
  lobby::LobbyServer server(lobby::LobbyConfig{}, keep, std::make_unique<lobby::RedisRoomStore>(nobody, keep));
  const lobby::LobbyClock now{5000, 1767222000};
  // Sends each request through the real encoding and reads the answer back the same way. No answer
  // and one that cannot be read both come out as nullopt. The clock is the same for every request.
  const auto ask = [&](const net::LobbyMessage& request) -> std::optional<net::LobbyMessage> {
    const std::optional<std::string> answer = server.Handle(lobby_test::kHost, net::EncodeLobby(request), now);
    net::LobbyMessage read;
    if (!answer || !net::DecodeLobby(*answer, read)) return std::nullopt;
    return read;
  };
  // The greeting comes first because the requests below carry the cookie it returns.
  const std::optional<net::LobbyMessage> given = ask(net::LobbyHello{});
  ASSERT_TRUE(given && std::holds_alternative<net::CookieGiven>(*given)) << "greeting needs no store";
  const net::LobbyCookie cookie = std::get<net::CookieGiven>(*given).cookie;

  // The three requests that need the store and are answered with a refusal: opening a room,
  // joining one and asking for the list.
  const net::LobbyMessage refused[] = {net::CreateRoom{cookie, Secret(1), "h"},
                                       net::JoinRoom{cookie, Secret(2), "AAAAAA", "j"}, net::ListRooms{cookie, 0}};
  for (const net::LobbyMessage& request : refused) {
    const std::optional<net::LobbyMessage> answer = ask(request);
    ASSERT_TRUE(answer && std::holds_alternative<net::LobbyRefusal>(*answer)) << request.index();
    const net::LobbyRefusal refusal = std::get<net::LobbyRefusal>(*answer);
    EXPECT_EQ(refusal.reason, net::LobbyRefusalReason::StoreDown);
    EXPECT_NE(net::RefusalText(refusal).find("cannot open or join rooms just now"), std::string::npos);
  }
  // Silence leaves the host waiting and asking again; a refusal could make it give up a room that
  // is still there once the store is back.
  EXPECT_FALSE(ask(net::AwaitPeer{cookie, Secret(1), "AAAAAA"})) << "a waiting host is not told its room is gone";
  // Four requests needed the store, and together they logged its loss once.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("lost the room store"), std::string::npos) << log[0];
}

}  // namespace
