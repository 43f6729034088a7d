// The load driver's own arithmetic: its options, the percentiles and rows of its table, and what it
// reads from /proc.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "load_options.h"
#include "load_report.h"
#include "process_sample.h"

namespace {

// Checks the load driver's calculations without putting any load on a lobby. Fixed samples, /proc
// text, lobby figures and argument lists go in, and exact numbers or error texts are expected
// back. The tests share no state, only two helpers: PlayedRooms builds figures that pass as fully
// paired, which a test then spoils one field at a time, and Read turns a list of strings into the
// argc and argv that the option reader takes. One check looks at the running system, by sampling
// the test process itself.
TEST(LobbyLoad, PercentilesAreTheSampleAtTheirRank) {
  struct Case {
    std::vector<std::uint32_t> samples;
    double fraction;
    std::uint32_t expected;
  };
  std::vector<std::uint32_t> hundred;
  // Filled from 100 down to 1, so the expected values hold only if Percentile puts the samples in
  // order itself. The counter is unsigned and the loop ends when it reaches 0, before it could
  // wrap.
  for (std::uint32_t i = 100; i >= 1; --i) hundred.push_back(i);
  // In the hundred samples each value equals its rank, so 0.99 must give 99 and 0.5 must give 50,
  // not a 50.5 averaged between neighbours. Fraction 0.0 gives the smallest sample, and no samples
  // at all give 0.
  const Case cases[] = {
      {{}, 0.99, 0}, {{7}, 0.99, 7}, {hundred, 0.99, 99}, {hundred, 0.5, 50}, {hundred, 1.0, 100}, {{3, 1, 2}, 0.0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lobby_load::Percentile(c.samples, c.fraction), c.expected)
        << c.samples.size() << " samples at " << c.fraction;
  }
}

TEST(LobbyLoad, TheProcessIsReadFromItsStatAndStatus) {
  // A name with spaces and parentheses; utime 250 and stime 50 ticks.
  const std::string stat = "4242 (lobby (x) y) S 1 4242 4242 0 -1 4194560 100 0 0 0 250 50 0 0 20 0 1 0 99 1 2";
  const std::string status = "Name:\tlobby\nVmHWM:\t   12000 kB\nVmRSS:\t    9300 kB\nThreads:\t1\n";
  // The last argument is ticks a second, so (250 + 50) / 100 gives the 3.0 seconds below. The name
  // holds a closing parenthesis of its own: counting fields from that one would be off by one and
  // add 0 and 250 instead.
  const std::optional<lobby_load::ProcessSample> sample = lobby_load::ReadProcessSample(stat, status, 100);
  ASSERT_TRUE(sample);
  EXPECT_DOUBLE_EQ(sample->cpuSeconds, 3.0);
  // The status file counts in kB of 1024 bytes, so 9300 kB is 9523200 bytes.
  EXPECT_EQ(sample->rssBytes, 9300u * 1024);
  EXPECT_EQ(sample->peakBytes, 12000u * 1024);

  // Nothing is returned when either text falls short: here the stat line ends before the CPU
  // times, and next the status has no VmHWM line for the peak.
  EXPECT_FALSE(lobby_load::ReadProcessSample("4242 (lobby) S 1 2 3", status, 100));
  EXPECT_FALSE(lobby_load::ReadProcessSample(stat, "VmRSS:\t9300 kB\n", 100));

  // Real figures differ from run to run, so only what must hold is checked: some memory is
  // resident, and the peak is no lower than the present size.
  const std::optional<lobby_load::ProcessSample> own = lobby_load::SampleProcess(getpid());
  ASSERT_TRUE(own);
  EXPECT_GT(own->rssBytes, 0u);
  EXPECT_GE(own->peakBytes, own->rssBytes);
}

// A lobby of 2 played rooms with 3 spectators each, every one seen through.
lobby_load::LobbyFigures PlayedRooms() {
  lobby_load::LobbyFigures figures;
  figures.roomsAsked = figures.roomsHeld = figures.joinsAsked = figures.joined = 2;
  figures.spectatorsAsked = figures.following = 6;
  // One lag for each of the 6 spectators, with the largest neither first nor last, so that the row
  // has to look for it.
  figures.behindTicks = {4, 20, 8, 12, 16, 1};
  figures.heldMessages = 580;
  figures.heldSeconds = 10;
  return figures;
}

TEST(LobbyLoad, ARowSaysHowTheSpectatorsFollowed) {
  // The third argument is the lobby's index from 0, shown as 1 in the row. The 20 ticks come out
  // as 500, which is 25 a tick, and 580 messages over 10 seconds as 58. Searching backwards from
  // position 0 matches only at the start of the row, so the columns after these stay unchecked.
  const std::string row = lobby_load::TableRow(2, 3, 0, PlayedRooms());
  // rooms, spectators a room, lobby, held, following, the slowest spectator's lag (20 ticks), messages a second.
  EXPECT_EQ(row.rfind("| 2 | 3 | 1 | 2 | 6 | 500 | 58 | ", 0), 0u) << row;
  const std::string header = lobby_load::TableHeader();
  // Only the header's first line is counted, as the text goes on after it. A column added to the
  // row but not to the header, or the other way round, fails here.
  EXPECT_EQ(std::count(row.begin(), row.end(), '|'), std::count(header.begin(), header.begin() + header.find('\n'), '|'));
  EXPECT_TRUE(lobby_load::AllPaired(PlayedRooms()));
  lobby_load::LobbyFigures lagging = PlayedRooms();
  lagging.following = 5;  // one spectator fell behind or saw a wrong tick
  EXPECT_FALSE(lobby_load::AllPaired(lagging));
  lobby_load::LobbyFigures unstreamed = PlayedRooms();
  unstreamed.roomsHeld = 1;  // one host's stream not taken
  EXPECT_FALSE(lobby_load::AllPaired(unstreamed));
}

// The pointers in argv point into the strings of arguments, which this function holds until the
// call returns. The first entry stands where main would find the program's name.
bool Read(std::vector<std::string> arguments, lobby_load::LoadOptions& options, std::string& error) {
  std::vector<const char*> argv{"gridbrawl-lobby-load"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return lobby_load::ReadLoadOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(LobbyLoad, OptionsAreReadAndMistakesNamed) {
  lobby_load::LoadOptions options;
  std::string error;
  ASSERT_TRUE(Read({"--lobby", "127.0.0.1:24643@77", "--lobby", "127.0.0.2:9", "--rooms", "50000", "--join-elsewhere"},
                   options, error))
      << error;
  ASSERT_EQ(options.lobbies.size(), 2u);
  EXPECT_EQ(options.lobbies[0].address, (net::LobbyAddress{0x7F000001u, 24643}));
  EXPECT_EQ(options.lobbies[0].pid, 77);
  EXPECT_EQ(options.lobbies[1].pid, 0);
  EXPECT_EQ(options.rooms, 50000u);
  EXPECT_EQ(lobby_load::ProbeCount(options), 500u);  // 1 in 100 unless told
  lobby_load::LoadOptions few;
  ASSERT_TRUE(Read({"--lobby", "127.0.0.1:5", "--rooms", "10"}, few, error)) << error;
  // One in 100 of 10 rooms would round down to none, so the default is held to at least one probe.
  // An explicit 0, as below, is kept.
  EXPECT_EQ(lobby_load::ProbeCount(few), 1u);
  ASSERT_TRUE(Read({"--lobby", "127.0.0.1:5", "--probes", "0"}, few, error)) << error;
  EXPECT_EQ(lobby_load::ProbeCount(few), 0u);
  EXPECT_EQ(few.spectators, 0u);  // rooms only waited in, unless told
  ASSERT_TRUE(Read({"--lobby", "127.0.0.1:5", "--spectators", "10", "--spectators-per-address", "8"}, few, error))
      << error;
  EXPECT_EQ(few.spectators, 10u);
  EXPECT_EQ(few.spectatorsPerAddress, 8u);
  EXPECT_EQ(few.addressBlock, 0u);
  ASSERT_TRUE(Read({"--lobby", "127.0.0.1:5", "--address-block", "3"}, few, error)) << error;
  EXPECT_EQ(few.addressBlock, 2u);  // counted from 1 on the command line

  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  // Each expected text is a part of the error, so the wording around it may change. A well-formed
  // address is still refused when it is off loopback, and the address block is tried just outside
  // both ends of its range, at 0 and 4.
  const Case cases[] = {
      {{"--rooms", "10"}, "no --lobby given"},
      {{"--lobby", "localhost:5"}, "malformed lobby 'localhost:5'"},
      {{"--lobby", "127.0.0.1"}, "malformed lobby '127.0.0.1'"},
      {{"--lobby", "192.0.2.7:24643"}, "lobby '192.0.2.7:24643' is not on loopback"},
      {{"--lobby", "127.0.0.1:5@x"}, "malformed process id 'x'"},
      {{"--lobby", "127.0.0.1:5", "--rooms", "0"}, "--rooms: malformed count '0'"},
      {{"--lobby", "127.0.0.1:5", "--join-elsewhere"}, "--join-elsewhere needs two lobbies"},
      {{"--lobby", "127.0.0.1:5", "--spectators", "-1"}, "--spectators: malformed count '-1'"},
      {{"--lobby", "127.0.0.1:5", "--spectators-per-address", "0"}, "--spectators-per-address: malformed count '0'"},
      {{"--lobby", "127.0.0.1:5", "--address-block", "0"}, "--address-block: malformed count '0' (want 1 to 3)"},
      {{"--lobby", "127.0.0.1:5", "--address-block", "4"}, "--address-block: malformed count '4' (want 1 to 3)"},
  };
  for (const Case& c : cases) {
    lobby_load::LoadOptions refused;
    EXPECT_FALSE(Read(c.arguments, refused, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
