// Reading the online options, each refused by name when malformed or out of range.
#include "net_options.h"

#include <algorithm>
#include <array>

#include "net/peer_address.h"
#include "net/room_code.h"
#include "base/number_parse.h"
#include "cli/shared_options.h"
#include "net/sync_test.h"
#include "sim_options.h"

namespace sim {
namespace {

std::string SyncTestRange() { return std::to_string(net::SyncTest::kMaxDepth); }

// Turns the online command-line options into NetOptions and refuses bad ones with a message.
// IsNetOption recognises a name, ParseNetOption checks and stores one value, and
// CheckNetCombination judges the options together, so it must run after all of them have been
// parsed. Refusals go through Fail, which fills the error and returns false so that a check can
// end in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

constexpr cli::OptionSpec kNetLagOption{"--net-lag", cli::OptionValue::Required};
constexpr cli::OptionSpec kNetLossOption{"--net-loss", cli::OptionValue::Required};
constexpr cli::OptionSpec kSyncTestOption{"--sync-test", cli::OptionValue::Required};
constexpr cli::OptionSpec kRoomsOption{"--rooms", cli::OptionValue::None};

constexpr std::array kSpecs{cli::kHostOption,     cli::kJoinOption,       kNetLagOption,
                            kNetLossOption,       cli::kInputDelayOption, kSyncTestOption,
                            cli::kLobbyOption,    cli::kWatchOption,      cli::kPublicOption,
                            kRoomsOption};

// A spectator plays nothing of its own: the host's match is all it runs.
bool CheckWatchCombination(const SimOptions& options, std::string& error) {
  const NetOptions& net = options.net;
  if (net.lobby.empty()) return Fail(error, "--watch needs --lobby HOST[:PORT]");
  if (net.Online()) return Fail(error, "--watch cannot go with --host or --join");
  const bool worse = net.lagMs != 0 || net.lossPercent != 0.0 || net.inputDelay != 0 || net.syncTestDepth != 0;
  if (worse || options.seed || !options.settings.empty() || !options.scriptPath.empty() ||
      !options.replayPath.empty() || !options.renderTicks.empty() || options.computers[0] || options.computers[1] ||
      options.stdinPlayer) {
    return Fail(error, "--watch runs the host's match as it is played: it takes only --lobby, --trace and --record");
  }
  return true;
}

}  // namespace

std::span<const cli::OptionSpec> NetOptionSpecs() { return kSpecs; }

bool IsNetOption(std::string_view name) {
  return std::any_of(kSpecs.begin(), kSpecs.end(), [name](const cli::OptionSpec& spec) { return spec.name == name; });
}

bool ParseNetOption(const cli::GivenOption& given, NetOptions& out, std::string& error) {
  const std::string_view name = given.name;
  const std::string value = given.value.value_or("");
  if (name == cli::kHostOption.name) return cli::ReadHostPort(given, out.hostPort, error);
  if (name == cli::kInputDelayOption.name) return cli::ReadInputDelay(given, out.inputDelay, error);
  if (name == cli::kJoinOption.name) {
    std::string host;
    std::uint16_t port = 0;
    if (!cli::ReadJoinAddress(given, host, port, error)) return false;
    out.joinAddress = value;
  } else if (name == cli::kWatchOption.name) {
    if (!net::ReadRoomCode(value, out.watchCode)) {
      return Fail(error, "malformed --watch '" + value + "' (want a room's code such as K7M-Q2P)");
    }
  } else if (name == cli::kLobbyOption.name) {
    return cli::ReadLobbyAddress(given, out.lobby, error);
  } else if (name == cli::kPublicOption.name) {
    return cli::ReadRoomName(given, out.publicName, error);
  } else if (name == kRoomsOption.name) {
    out.listRooms = true;
  } else if (name == kNetLagOption.name) {
    if (!ParseInt(value, out.lagMs) || out.lagMs < 0 || out.lagMs > NetOptions::kMaxLagMs) {
      return Fail(error, "malformed --net-lag '" + value + "' (want milliseconds from 0 to " +
                             std::to_string(NetOptions::kMaxLagMs) + ")");
    }
  } else if (name == kNetLossOption.name) {
    float percent = 0.0f;
    if (!ParseFloat(value, percent) || !(percent >= 0.0f && percent <= 100.0f)) {
      return Fail(error, "malformed --net-loss '" + value + "' (want a percentage from 0 to 100)");
    }
    out.lossPercent = percent;
  } else if (name == kSyncTestOption.name) {
    if (!ParseInt(value, out.syncTestDepth) || out.syncTestDepth < 1 || out.syncTestDepth > net::SyncTest::kMaxDepth) {
      return Fail(error, "malformed --sync-test '" + value + "' (want ticks from 1 to " + SyncTestRange() + ")");
    }
  }
  return true;
}

bool CheckNetCombination(const SimOptions& options, std::string& error) {
  const NetOptions& net = options.net;
  if (net.hostPort != 0 && !net.joinAddress.empty()) return Fail(error, cli::kHostWithJoin);
  const bool worse = net.lagMs != 0 || net.lossPercent != 0.0 || net.inputDelay != 0;
  std::string code;
  if (!net.lobby.empty() && !net.joinAddress.empty() && !net::ReadRoomCode(net.joinAddress, code)) {
    return Fail(error, "--join with --lobby takes a room's code such as K7M-Q2P, not '" + net.joinAddress + "'");
  }
  if (!net.publicName.empty() && (net.hostPort == 0 || net.lobby.empty())) return Fail(error, cli::kPublicWithoutLobbyHost);
  if (net.listRooms && (net.lobby.empty() || net.Online() || !net.watchCode.empty())) {
    return Fail(error, "--rooms lists a lobby's public rooms: give --lobby, and no --host, --join or --watch");
  }
  if (!net.watchCode.empty()) return CheckWatchCombination(options, error);
  if (!net.lobby.empty() && !net.Online() && !net.listRooms) {
    return Fail(error, "--lobby needs --host, --join CODE, --watch CODE or --rooms");
  }
  if (!net.Online()) {
    if (worse) return Fail(error, "--net-lag, --net-loss and --input-delay need --host or --join");
    return true;
  }
  if (net.syncTestDepth != 0) return Fail(error, "--sync-test checks a local run: drop --host or --join");
  if (!options.replayPath.empty() || !options.renderTicks.empty()) {
    return Fail(error, "an online run takes no --replay and no --render");
  }
  if (!net.joinAddress.empty() && (options.seed || !options.settings.empty())) {
    return Fail(error, "the host chooses the seed and the settings: drop --seed and --set when joining");
  }
  return true;
}

std::string NetUsageText() {
  return "  --host [PORT]        host a networked match on UDP PORT (default " + cli::DefaultPort() +
         ") and play player 1\n"
         "                       with the script's player-1 keys and its PAUSE and RESTART\n"
         "  --join HOST[:PORT]   join one (default port " + cli::DefaultPort() +
         ") and play player 2 with the script's player-2\n"
         "                       keys; the host's seed and settings hold, and both need the same --ticks\n"
         "  --lobby HOST[:PORT]  through this lobby (default port " + cli::DefaultLobbyPort() +
         "): --host opens a room and writes\n"
         "                       'code: K7M-Q2P' first on standard error; --join K7M-Q2P joins it\n"
         "  --watch CODE         watch that room's match through --lobby, from its first tick, about 1 s\n"
         "                       behind the players\n"
         "  --public NAME        with --host and --lobby: list the room at the lobby under NAME, with the\n"
         "                       score and time while the match is played\n"
         "  --rooms              with --lobby: print the lobby's public rooms and end\n"
         "  --net-lag MS         hold every outgoing packet back MS milliseconds (0 to " +
         std::to_string(NetOptions::kMaxLagMs) + ")\n"
         "  --net-loss PERCENT   drop that many of the outgoing commands packets\n"
         "  --input-delay N      the local keys take effect N ticks later (" + cli::InputDelayRange() +
         ", default 0); auto:\n"
         "                       from the round trip the handshake took\n"
         "  --sync-test N        run every tick again from N ticks back and check its hash (1 to " +
         SyncTestRange() + ")\n";
}

}  // namespace sim
