// The online options of the game and of the simulator: good input read right, bad input refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "net/peer_address.h"
#include "net/rollback_session.h"
#include "sim_options.h"

namespace {

// Hands argument lists to three parsers, the address reader and the command lines of the game and
// the simulator, and checks what they store and how they complain. ParseGame and ParseSim put a
// program name in front, since the parsers take argc and argv, and return success, options and
// error text together so that a test can look at whichever it needs. The refusal tests are tables
// in which a row pairs arguments with a piece of the message they must produce, so rewording a
// message in a parser means changing its row here.
TEST(PeerAddressTest, HostsAndPortsAreReadStrictly) {
  const struct {
    const char* text;
    bool ok;
    const char* host;
    std::uint16_t port;
  } cases[] = {
      {"localhost", true, "localhost", 24642}, {"127.0.0.1:9000", true, "127.0.0.1", 9000},
      {"example.org:1", true, "example.org", 1}, {"h:65535", true, "h", 65535},
      {"", false, "", 0},        {":5000", false, "", 0},  {"h:", false, "", 0},
      {"h:0", false, "", 0},     {"h:65536", false, "", 0}, {"h:12a", false, "", 0},
      {"h:-1", false, "", 0},    {"::1", false, "", 0},
  };
  for (const auto& c : cases) {
    std::string host;
    std::uint16_t port = 0;
    std::string error;
    // The rows sit on the edges of the port range: 65535 is the largest value a 16-bit port holds,
    // while 65536 would wrap to 0 if it were narrowed unchecked. Trailing letters, as in h:12a,
    // refuse the whole text rather than giving port 12.
    ASSERT_EQ(net::ParseJoinAddress(c.text, host, port, error), c.ok) << c.text << ": " << error;
    if (!c.ok) {
      // The message has to quote the refused text. For the empty row find gives 0, so there the
      // refusal itself is what counts.
      EXPECT_NE(error.find(c.text), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(host, c.host) << c.text;
    EXPECT_EQ(port, c.port) << c.text;
  }
}

struct GameParse {
  bool ok;
  GameOptions options;
  std::string error;
};

GameParse ParseGame(std::vector<const char*> args) {
  // The vector was taken by value, so a table row keeps its own arguments. {"--host"} becomes two
  // entries here, and argc is 2.
  args.insert(args.begin(), "gridbrawl");
  GameParse p;
  p.ok = ParseGameCommandLine(static_cast<int>(args.size()), args.data(), p.options, p.error);
  return p;
}

TEST(GameOnlineOptionsTest, HostTakesAnOptionalPortAndJoinAnAddress) {
  GameParse p = ParseGame({"--host"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.options.host);
  EXPECT_EQ(p.options.port, 24642);
  p = ParseGame({"--host", "5000", "--input-delay", "3", "--record", "m.gbreplay"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.port, 5000);
  EXPECT_EQ(p.options.inputDelay, 3);
  EXPECT_EQ(p.options.recordPath, "m.gbreplay");
  p = ParseGame({"--host=6000", "--input-delay=auto"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.port, 6000);
  EXPECT_EQ(p.options.inputDelay, net::kAutoInputDelay);
  p = ParseGame({"--join", "peer.example:7000"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.joinHost, "peer.example");
  EXPECT_EQ(p.options.port, 7000);
  p = ParseGame({"--join", "K7M-Q2P", "--lobby", "lobby.example:9000"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.joinHost, "K7M-Q2P");
  EXPECT_EQ(p.options.lobby, "lobby.example:9000");
  p = ParseGame({"--watch", "k7m q2p", "--lobby", "lobby.example", "--record", "seen.gbr"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.watchCode, "K7MQ2P");
  p = ParseGame({"--host", "--public", "Ana's room"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.publicName, "Ana's room");
}

TEST(GameOnlineOptionsTest, BadOnlineOptionsAreRefusedByName) {
  const struct {
    std::vector<const char*> args;
    const char* mentions;
  } cases[] = {
      {{"--host", "99999"}, "--host port '99999'"},
      {{"--host=abc"}, "--host port 'abc'"},
      {{"--join"}, "--join needs HOST or HOST:PORT"},
      {{"--join", "h:0"}, "malformed port in 'h:0'"},
      {{"--host", "--join", "h"}, "--host and --join cannot go together"},
      {{"--join", "h", "--replay", "r"}, "drop --host or --join"},
      {{"--input-delay", "2"}, "--input-delay is for online play"},
      {{"--host", "--input-delay", "5"}, "malformed --input-delay '5'"},
      {{"--lobby", "lobby.example"}, "--lobby is for online play"},
      {{"--join", "K7M-Q2P", "--public", "Ana"}, "--public lists a hosted room at a lobby: give --host too"},
      {{"--host", "--public", "\x7f"}, "--public: a room's name needs letters"},
      {{"--host", "--lobby", "lobby.example:x"}, "--lobby: malformed port"},
      {{"--watch", "K7M"}, "malformed --watch 'K7M'"},
      {{"--watch", "K7M-Q2P", "--join", "K7M-Q2P"}, "--watch shows a match played elsewhere"},
      {{"--watch", "K7M-Q2P", "--computer"}, "--watch shows a match played elsewhere"},
  };
  for (const auto& c : cases) {
    const GameParse p = ParseGame(c.args);
    EXPECT_FALSE(p.ok) << c.mentions;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

struct SimParse {
  bool ok;
  sim::SimOptions options;
  std::string error;
};

SimParse ParseSim(std::vector<const char*> args) {
  args.insert(args.begin(), "gridbrawl-sim");
  SimParse p;
  p.ok = sim::ParseCommandLine(static_cast<int>(args.size()), args.data(), p.options, p.error);
  return p;
}

TEST(SimOnlineOptionsTest, ReadsTheOnlineOptions) {
  SimParse p = ParseSim({"--host", "4000", "--net-lag", "60", "--net-loss=5", "--input-delay", "2", "--seed", "3"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.net.hostPort, 4000);
  EXPECT_EQ(p.options.net.lagMs, 60);
  EXPECT_EQ(p.options.net.lossPercent, 5.0);
  EXPECT_EQ(p.options.net.inputDelay, 2);
  p = ParseSim({"--join", "127.0.0.1:4000", "--ticks", "500", "--input-delay", "auto"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.net.joinAddress, "127.0.0.1:4000");
  EXPECT_EQ(p.options.net.inputDelay, net::kAutoInputDelay);
  p = ParseSim({"--host", "--lobby", "lobby.test", "--seed", "3"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.net.hostPort, net::kDefaultPort);
  EXPECT_EQ(p.options.net.lobby, "lobby.test");
  p = ParseSim({"--join", "k7m-q2p", "--lobby", "lobby.test:5000"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.net.joinAddress, "k7m-q2p");
  p = ParseSim({"--host", "--lobby", "lobby.test", "--public", "  Ana's \n room "});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.net.publicName, "Ana's room");
  p = ParseSim({"--rooms", "--lobby", "lobby.test"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.options.net.listRooms);
  p = ParseSim({"--sync-test", "8"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.net.syncTestDepth, 8);
  EXPECT_FALSE(p.options.net.Online());
}

TEST(SimOnlineOptionsTest, BadOnlineOptionsAreRefusedByName) {
  const struct {
    std::vector<const char*> args;
    const char* mentions;
  } cases[] = {
      {{"--host", "0"}, "malformed --host port '0'"},
      {{"--join", "h:x"}, "--join: malformed port"},
      {{"--host", "1", "--join", "h"}, "--host and --join cannot go together"},
      {{"--net-lag", "10"}, "need --host or --join"},
      {{"--host", "1", "--net-lag", "-5"}, "malformed --net-lag '-5'"},
      {{"--host", "1", "--net-loss", "101"}, "malformed --net-loss '101'"},
      {{"--host", "1", "--net-loss", "nan"}, "malformed --net-loss 'nan'"},
      {{"--host", "1", "--input-delay", "5"}, "malformed --input-delay '5'"},
      {{"--join", "h", "--seed", "4"}, "the host chooses the seed and the settings"},
      {{"--join", "h", "--set", "score1=3"}, "the host chooses the seed and the settings"},
      {{"--host", "1", "--sync-test", "4"}, "--sync-test checks a local run"},
      {{"--sync-test", "11"}, "malformed --sync-test '11'"},
      {{"--host", "1", "--replay", "r"}, "an online run takes no --replay"},
      {{"--lobby", "lobby.test"}, "--lobby needs --host, --join CODE, --watch CODE or --rooms"},
      {{"--watch", "K7M-Q2P"}, "--watch needs --lobby"},
      {{"--watch", "K7M-Q2", "--lobby", "lobby.test"}, "malformed --watch 'K7M-Q2'"},
      {{"--watch", "K7M-Q2P", "--lobby", "lobby.test", "--host", "1"}, "--watch cannot go with --host or --join"},
      {{"--watch", "K7M-Q2P", "--lobby", "lobby.test", "--seed", "3"}, "it takes only --lobby, --trace and --record"},
      {{"--watch", "K7M-Q2P", "--lobby", "lobby.test", "--p2", "stdin"}, "it takes only --lobby"},
      {{"--host", "--public", "Ana"}, "--public lists a room at a lobby: give --host and --lobby"},
      {{"--join", "K7M-Q2P", "--lobby", "l", "--public", "Ana"}, "--public lists a room at a lobby"},
      {{"--host", "--lobby", "l", "--public", "\x1b\t \xc3\xa9"}, "--public: a room's name needs letters"},
      {{"--rooms"}, "--rooms lists a lobby's public rooms"},
      {{"--rooms", "--lobby", "l", "--host"}, "--rooms lists a lobby's public rooms"},
      {{"--rooms", "--lobby", "l", "--watch", "K7M-Q2P"}, "--rooms lists a lobby's public rooms"},
      {{"--join", "127.0.0.1", "--lobby", "lobby.test"}, "--join with --lobby takes a room's code"},
      {{"--host", "--lobby", "lobby.test:0"}, "--lobby: malformed port"},
  };
  for (const auto& c : cases) {
    const SimParse p = ParseSim(c.args);
    EXPECT_FALSE(p.ok) << c.mentions;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

}  // namespace
