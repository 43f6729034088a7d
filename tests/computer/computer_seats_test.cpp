// The computers' seats: a seated computer plays as one seeded from the match's seed for its player,
// an empty seat leaves its player's commands alone, and a computer seated anew starts afresh.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "computer/computer_player.h"
#include "computer/computer_random.h"
#include "computer/computer_seats.h"
#include "support/match_fixture.h"

namespace {

using computer::ComputerPlayer;
using computer::ComputerSeats;
using computer::Level;
using Levels = std::array<std::optional<Level>, 2>;

constexpr std::uint64_t kSeed = 23;
// What the keyboard gave: kept wherever no computer sits.
constexpr PlayerCommands kKeys{.backward = true, .kick = true};

class ComputerSeatsTest : public MatchFixture {
 protected:
  // Ticks the match with the seats driving, beside new computers seeded as the seats should seed
  // theirs: success when every record holds those computers' commands, and the keys elsewhere.
  ::testing::AssertionResult PlaysAsNewComputers(ComputerSeats& seats, const Levels& levels, int ticks) {
    std::array<std::optional<ComputerPlayer>, 2> expected;
    for (int p = 0; p < 2; ++p) {
      if (levels[p]) expected[p].emplace(p, *levels[p], computer::ComputerSeed(kSeed, p));
    }
    for (int t = 0; t < ticks; ++t) {
      MatchState state;
      world.SaveState(state);
      TickCommands commands;
      commands.players[0] = commands.players[1] = kKeys;
      seats.Drive(state, commands);
      for (int p = 0; p < 2; ++p) {
        const PlayerCommands wanted = expected[p] ? expected[p]->Decide(state) : kKeys;
        if (commands.players[p] != wanted) return ::testing::AssertionFailure() << "player " << p + 1 << ", tick " << t;
      }
      Tick(commands);
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(ComputerSeatsTest, EachSeatedComputerPlaysAsOneSeededForItsPlayerAndAnEmptySeatKeepsTheKeys) {
  struct Case {
    Levels levels;
    bool any;
  };
  const Case cases[] = {
      {{std::nullopt, std::nullopt}, false},
      {{Level::Hard, std::nullopt}, true},
      {{std::nullopt, Level::Easy}, true},
      {{Level::Normal, Level::Hard}, true},
  };
  MatchState start;
  world.SaveState(start);
  for (const Case& c : cases) {
    world.RestoreState(start);
    ComputerSeats seats(kSeed);
    for (int p = 0; p < 2; ++p) seats.Seat(p, c.levels[p]);
    EXPECT_EQ(seats.Any(), c.any);
    EXPECT_TRUE(PlaysAsNewComputers(seats, c.levels, 400));
  }
}

TEST_F(ComputerSeatsTest, AComputerSeatedAnewRemembersNothingAndAnEmptiedSeatGoesBackToTheKeys) {
  const Levels normal = {std::nullopt, Level::Normal};
  ComputerSeats seats(kSeed);
  seats.Seat(1, Level::Normal);
  ASSERT_TRUE(PlaysAsNewComputers(seats, normal, 200));

  MatchState midway;
  world.SaveState(midway);
  ComputerSeats carriedOn = seats;
  EXPECT_FALSE(PlaysAsNewComputers(carriedOn, normal, 200)) << "the computer that played on plays as a new one";
  world.RestoreState(midway);
  seats.Seat(1, Level::Normal);  // the same level again, midway through the match
  EXPECT_TRUE(PlaysAsNewComputers(seats, normal, 200));

  seats.Seat(1, std::nullopt);
  EXPECT_FALSE(seats.Any());
  EXPECT_TRUE(PlaysAsNewComputers(seats, Levels{}, 20));
}

}  // namespace
