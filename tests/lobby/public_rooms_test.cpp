// The public list: rooms waiting for a player first, then those being played, each by name; paged,
// updated in place, and a listing its host stopped reporting drops off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/public_rooms.h"

namespace {

// Reports listings to the public list with hand-given times and reads them back page by page, so
// no clock or socket is involved. Room leaves the scores and the played time at zero; a case that
// needs them sets them on the result. Codes cuts a page down to its room codes, so that order,
// duplicates and missing rooms all show in one comparison.
net::PublicRoom Room(const std::string& code, const std::string& name, net::RoomStage stage = net::RoomStage::Waiting) {
  return {code, name, stage, 0, 0, 0};
}

std::vector<std::string> Codes(const net::RoomList& list) {
  std::vector<std::string> codes;
  for (const net::PublicRoom& room : list.rooms) codes.push_back(room.code);
  return codes;
}

TEST(PublicRooms, WaitingRoomsFirstThenByName) {
  lobby::PublicRooms rooms;
  rooms.Report(Room("AAAAAA", "zed", net::RoomStage::Waiting), 0);
  rooms.Report(Room("BBBBBB", "amy", net::RoomStage::Playing), 0);
  rooms.Report(Room("CCCCCC", "bob", net::RoomStage::Waiting), 0);
  // Ties with CCCCCC on stage and name, so the expected list also fixes which of two equal names
  // comes first.
  rooms.Report(Room("DDDDDD", "bob", net::RoomStage::Waiting), 0);
  EXPECT_EQ(Codes(rooms.Page(0)), (std::vector<std::string>{"CCCCCC", "DDDDDD", "AAAAAA", "BBBBBB"}));
  // A room joined moves to the played ones, and its score and time follow; it is listed once.
  net::PublicRoom played = Room("CCCCCC", "bob", net::RoomStage::Playing);
  played.hostScore = 2;
  played.playedSeconds = 61;
  rooms.Report(played, 5);
  const net::RoomList list = rooms.Page(0);
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"DDDDDD", "AAAAAA", "BBBBBB", "CCCCCC"}));
  EXPECT_EQ(list.rooms.back(), played);
  EXPECT_EQ(rooms.Size(), 4u);
}

TEST(PublicRooms, PagesCoverEveryRoomOnce) {
  lobby::PublicRooms rooms;
  // Two full pages and three rooms more, so the last page is a partly filled third one.
  const std::size_t count = 2 * net::kPublicRoomsPerPage + 3;
  for (std::size_t i = 0; i < count; ++i) {
    // Counting from 100 keeps the numbers at three digits, so text order is number order; "room
    // 99" would sort after "room 100".
    const std::string name = "room " + std::to_string(100 + i);
    // The letters repeat after 26 rooms; the index behind them keeps the codes apart.
    rooms.Report(Room(std::string(6, static_cast<char>('A' + i % 26)) + std::to_string(i), name), 0);
  }
  std::vector<std::string> seen;
  for (std::uint16_t page = 0; page < 3; ++page) {
    const net::RoomList list = rooms.Page(page);
    EXPECT_EQ(list.page, page);
    EXPECT_EQ(list.pages, 3);
    for (const net::PublicRoom& room : list.rooms) seen.push_back(room.name);
  }
  ASSERT_EQ(seen.size(), count);
  for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(seen[i], "room " + std::to_string(100 + i));
  const net::RoomList past = rooms.Page(3);
  EXPECT_TRUE(past.rooms.empty());
  EXPECT_EQ(past.pages, 3);
  EXPECT_EQ(lobby::PublicRooms().Page(0).pages, 0);
}

TEST(PublicRooms, SilentOrRemovedListingsGo) {
  lobby::PublicRooms rooms;
  rooms.Report(Room("AAAAAA", "quiet"), 0);
  rooms.Report(Room("BBBBBB", "talks"), 0);
  rooms.Report(Room("CCCCCC", "leaves"), 0);
  // At the Expire below BBBBBB has been silent for 1 ms and AAAAAA for exactly kSilentMs, which is
  // already too long.
  rooms.Report(Room("BBBBBB", "talks"), lobby::PublicRooms::kSilentMs - 1);
  rooms.Remove("CCCCCC");
  rooms.Remove("ZZZZZZ");
  rooms.Expire(lobby::PublicRooms::kSilentMs);
  EXPECT_EQ(Codes(rooms.Page(0)), (std::vector<std::string>{"BBBBBB"}));
}

TEST(PublicRooms, NamesAreSanitisedWhenListed) {
  lobby::PublicRooms rooms;
  rooms.Report(Room("AAAAAA", "  \x1b[2Jcleared\n" + std::string(30, '!')), 0);
  // "[2Jcleared " is 11 characters: the leading spaces and the escape byte are dropped, the
  // newline becomes a space, and the exclamation marks are cut to fill the rest.
  EXPECT_EQ(rooms.Page(0).rooms.at(0).name, "[2Jcleared " + std::string(net::kMaxRoomName - 11, '!'));
}

}  // namespace
