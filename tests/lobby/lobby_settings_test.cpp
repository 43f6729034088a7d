// The lobby program's options and config file: each read, each mistake named.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "lobby/lobby_settings.h"
#include "support/scratch_folder.h"

namespace {

// Gives option lists, config text and small files to the lobby program's settings readers, then
// checks the fields that were filled in or a part of the error. The tables mark their outcome with
// a null pointer: a null error means the arguments are good, while a null host or secret means the
// input is refused. Options and the config file fill the same settings, so one test gives both and
// checks which value wins. Tests that need files write them in a scratch folder of their own.
TEST(LobbySettings, ReadsEachOptionAndRefusesMistakesByName) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;  // a part of the error; null when the arguments are good
    // These defaults are what the settings hold when no --listen is given, so good cases about
    // other options also check that the listen address was left alone.
    std::uint32_t ip = 0;
    std::uint16_t port = 24643;
  };
  const Case cases[] = {
      {{}, nullptr},
      {{"--listen", "127.0.0.1:5000"}, nullptr, 0x7F000001u, 5000},
      {{"--listen", "192.0.2.7"}, nullptr, 0xC0000207u, 24643},
      {{"--listen", "localhost:5000"}, "malformed listen address 'localhost:5000'"},
      {{"--listen", "127.0.0.1:0"}, nullptr, 0x7F000001u, 0},
      {{"--listen", "127.0.0.1:65536"}, "malformed listen address"},
      {{"--listen"}, "option --listen needs ADDRESS or ADDRESS:PORT"},
      {{"--turn", "relay.test:3478"}, "--turn and --turn-secret-file go together"},
      {{"--turn", "relay.test:3478", "--turn-secret-file", "s"}, nullptr},
      {{"--turn", "relay.test", "--turn-secret-file", "s"}, "malformed relay address 'relay.test'"},
      {{"--store-password-file", "p"}, "--store-password-file needs --store"},
      {{"--store", "redis://127.0.0.1", "--store-password-file", "p"}, nullptr},
      {{"--colour", "red"}, "unknown option '--colour'"},
      {{"listen"}, "unknown option 'listen'"},
      {{"--config", "/nonexistent/lobby.ini"}, "/nonexistent/lobby.ini"},
      {{"--max-spectators", "-1"}, "malformed max-spectators '-1'"},
      {{"--max-spectators-per-room", "many"}, "malformed max-spectators-per-room 'many'"},
  };
  for (const Case& c : cases) {
    lobby::LobbySettings settings;
    std::string error;
    const bool read = lobby::ReadLobbySettings(c.arguments, settings, error);
    // The first case has no arguments at all, so the first one can't be taken without asking.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0] + " ...";
    EXPECT_EQ(read, c.error == nullptr) << shown << ": " << error;
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << shown << ": " << error;
    } else {
      EXPECT_EQ(settings.listenIp, c.ip) << shown;
      EXPECT_EQ(settings.listenPort, c.port) << shown;
    }
  }
}

TEST(LobbySettings, TheStoreIsARedisAddress) {
  struct Case {
    const char* store;
    const char* host;  // null when the store is refused
    std::uint16_t port = 0;
  };
  // Without a port the store gets 6379, the usual one for Redis. Unlike the listen address, a
  // store can't have port 0, since it is an address to connect to. An empty host, another scheme
  // or no scheme is refused as well.
  const Case cases[] = {
      {"redis://127.0.0.1:6380", "127.0.0.1", 6380},
      {"redis://store.test", "store.test", 6379},
      {"redis://", nullptr},
      {"redis://store.test:0", nullptr},
      {"http://store.test:6379", nullptr},
      {"store.test:6379", nullptr},
  };
  for (const Case& c : cases) {
    lobby::LobbySettings settings;
    std::string error;
    const bool read = lobby::ReadLobbySettings({"--store", c.store}, settings, error);
    EXPECT_EQ(read, c.host != nullptr) << c.store << ": " << error;
    if (!c.host) {
      // The error names the option and quotes the whole store as it was given.
      EXPECT_NE(error.find(std::string("--store: malformed store '") + c.store + "'"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(settings.storeHost, c.host);
    EXPECT_EQ(settings.storePort, c.port) << c.store;
  }
}

TEST(LobbySettings, TheConfigFileGivesTheSameSettingsAndOptionsWin) {
  test_support::ScratchFolder folder;
  const std::string config = (folder.Path() / "lobby.ini").string();
  // The stream is a temporary, so the file is written out and closed by the end of this statement,
  // before the settings are read from it.
  std::ofstream(config) << "# the lobby\n[lobby]\nlisten = 127.0.0.1:6000\nturn = relay.test:3478\n"
                           "turn-secret-file = /etc/gridbrawl/turn-secret\nstore = redis://10.0.0.5:6380\n"
                           "max-spectators-per-room = 3\n";
  lobby::LobbySettings settings;
  std::string error;
  // --listen stands before --config here, so it must win because it is an option and not because
  // it was read last: port 7000 holds over the file's 6000.
  ASSERT_TRUE(lobby::ReadLobbySettings({"--listen", "127.0.0.2:7000", "--config", config}, settings, error)) << error;
  EXPECT_EQ(settings.listenIp, 0x7F000002u);
  EXPECT_EQ(settings.listenPort, 7000);
  EXPECT_EQ(settings.turnServer, "relay.test:3478");
  EXPECT_EQ(settings.storeHost, "10.0.0.5");
  EXPECT_EQ(settings.storePort, 6380);
  EXPECT_EQ(settings.maxSpectatorsPerRoom, 3u);
  // Neither the file nor the options set this one, so it shows that the default survives reading a
  // config.
  EXPECT_EQ(settings.maxSpectators, 10000u);
  EXPECT_EQ(settings.turnSecretFile, "/etc/gridbrawl/turn-secret");

  // Opening the file again empties it first. The unknown name is now on its third line, counting
  // the section heading as the first, and the error must give that number.
  std::ofstream(config) << "[lobby]\nlisten = 127.0.0.1:6000\nrelay = x\n";
  EXPECT_FALSE(lobby::ReadLobbySettings({"--config", config}, settings, error));
  EXPECT_NE(error.find("line 3: unknown setting 'relay'"), std::string::npos) << error;
}

TEST(LobbySettings, TheRoomAndAddressBoundsAreReadWithinTheirRange) {
  lobby::LobbySettings settings;
  std::string error;
  ASSERT_TRUE(lobby::ReadLobbySettings({}, settings, error)) << error;
  // Compared with a default LobbyLimits rather than a number, so the default can change without
  // breaking this test.
  EXPECT_EQ(settings.limits.maxRooms, lobby::LobbyLimits{}.maxRooms);
  ASSERT_TRUE(lobby::ReadLobbySettings({"--max-rooms", "50000", "--max-addresses", "100000"}, settings, error)) << error;
  EXPECT_EQ(settings.limits.maxRooms, 50000u);
  EXPECT_EQ(settings.limits.maxAddresses, 100000u);
  // Reads config text directly into the same settings. With no command line taking part, the 30000
  // replaces the 50000 read before.
  ASSERT_TRUE(lobby::ReadLobbyConfig("[lobby]\nmax-rooms = 30000\n", settings, error)) << error;
  EXPECT_EQ(settings.limits.maxRooms, 30000u);

  // None, a number with a suffix, one above the top of the range, and a negative one: each is
  // refused, not cut to fit.
  const std::vector<std::string> refused[] = {
      {"--max-rooms", "0"}, {"--max-rooms", "20k"}, {"--max-rooms", "1000001"}, {"--max-addresses", "-1"}};
  for (const std::vector<std::string>& arguments : refused) {
    lobby::LobbySettings untouched;
    EXPECT_FALSE(lobby::ReadLobbySettings(arguments, untouched, error)) << arguments[1];
    // Dropping the two dashes gives the name used in the error, so --max-rooms with 0 must give
    // "malformed max-rooms '0'".
    EXPECT_NE(error.find("malformed " + arguments[0].substr(2) + " '" + arguments[1] + "'"), std::string::npos) << error;
  }
}

TEST(LobbySettings, TheSecretIsTheFilesOneLine) {
  test_support::ScratchFolder folder;
  const std::string path = (folder.Path() / "secret").string();
  struct Case {
    const char* text;
    const char* secret;  // null: refused
  };
  // One line ending, with or without a carriage return, is taken off and may also be missing. A
  // file with an empty line has no secret, and a second line makes it unclear which is meant, so
  // both are refused.
  const Case cases[] = {{"s3cret\n", "s3cret"}, {"s3cret", "s3cret"}, {"s3cret\r\n", "s3cret"},
                        {"\n", nullptr},        {"alpha\nbeta\n", nullptr}};
  for (const Case& c : cases) {
    // Truncated for each case, so nothing of a longer secret from the case before is left behind.
    std::ofstream(path, std::ios::trunc) << c.text;
    std::string secret;
    std::string error;
    EXPECT_EQ(lobby::ReadTurnSecret(path, secret, error), c.secret != nullptr) << c.text;
    if (c.secret) {
      EXPECT_EQ(secret, c.secret);
    }
    EXPECT_EQ(error.find("alpha"), std::string::npos) << "the secret is never shown: " << error;
  }
}

}  // namespace
