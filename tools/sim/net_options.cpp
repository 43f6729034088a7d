// Reading the online options, each refused by name when malformed or out of range.
#include "net_options.h"

#include "net/peer_address.h"
#include "net/room_code.h"
#include "net/rollback_session.h"
#include "net/sync_test.h"
#include "base/number_parse.h"
#include "sim_options.h"

namespace sim {
namespace {

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

}  // namespace

bool IsNetOption(const std::string& name) {
  return name == "--host" || name == "--join" || name == "--net-lag" || name == "--net-loss" ||
         name == "--input-delay" || name == "--sync-test" || name == "--lobby";
}

bool ParseNetOption(const std::string& name, const std::string& value, NetOptions& out, std::string& error) {
  if (name == "--host") {
    if (!net::ParsePort(value, out.hostPort)) return Fail(error, "malformed --host '" + value + "' (want a port from 1 to 65535)");
  } else if (name == "--join") {
    std::string host;
    std::uint16_t port = 0;
    if (!net::ParseJoinAddress(value, host, port, error)) return Fail(error, "--join: " + error);
    out.joinAddress = value;
  } else if (name == "--lobby") {
    std::string host;
    std::uint16_t port = 0;
    if (!net::ParseJoinAddress(value, host, port, error)) return Fail(error, "--lobby: " + error);
    out.lobby = value;
  } else if (name == "--net-lag") {
    if (!ParseInt(value, out.lagMs) || out.lagMs < 0 || out.lagMs > 5000) {
      return Fail(error, "malformed --net-lag '" + value + "' (want milliseconds from 0 to 5000)");
    }
  } else if (name == "--net-loss") {
    float percent = 0.0f;
    if (!ParseFloat(value, percent) || !(percent >= 0.0f && percent <= 100.0f)) {
      return Fail(error, "malformed --net-loss '" + value + "' (want a percentage from 0 to 100)");
    }
    out.lossPercent = percent;
  } else if (name == "--input-delay") {
    if (value == "auto") {
      out.inputDelay = net::kAutoInputDelay;
    } else if (!ParseInt(value, out.inputDelay) || out.inputDelay < 0 || out.inputDelay > net::kMaxInputDelay) {
      return Fail(error, "malformed --input-delay '" + value + "' (want ticks from 0 to 4, or auto)");
    }
  } else {
    if (!ParseInt(value, out.syncTestDepth) || out.syncTestDepth < 1 || out.syncTestDepth > net::SyncTest::kMaxDepth) {
      return Fail(error, "malformed --sync-test '" + value + "' (want ticks from 1 to 10)");
    }
  }
  return true;
}

bool CheckNetCombination(const SimOptions& options, std::string& error) {
  const NetOptions& net = options.net;
  if (net.hostPort != 0 && !net.joinAddress.empty()) return Fail(error, "--host and --join cannot go together");
  const bool worse = net.lagMs != 0 || net.lossPercent != 0.0 || net.inputDelay != 0;
  std::string code;
  if (!net.lobby.empty() && !net.joinAddress.empty() && !net::ReadRoomCode(net.joinAddress, code)) {
    return Fail(error, "--join with --lobby takes a room's code such as K7M-Q2P, not '" + net.joinAddress + "'");
  }
  if (!net.lobby.empty() && !net.Online()) return Fail(error, "--lobby needs --host or --join CODE");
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
  return "  --host [PORT]        host a networked match on UDP PORT (default 24642) and play player 1 with\n"
         "                       the script's player-1 keys and its PAUSE and RESTART\n"
         "  --join HOST[:PORT]   join one (default port 24642) and play player 2 with the script's player-2\n"
         "                       keys; the host's seed and settings hold, and both need the same --ticks\n"
         "  --lobby HOST[:PORT]  through this lobby (default port 24643): --host opens a room and writes\n"
         "                       'code: K7M-Q2P' first on standard error; --join K7M-Q2P joins it\n"
         "  --net-lag MS         hold every outgoing packet back MS milliseconds\n"
         "  --net-loss PERCENT   drop that many of the outgoing commands packets\n"
         "  --input-delay N      the local keys take effect N ticks later (0 to 4, default 0); auto:\n"
         "                       from the round trip the handshake took\n"
         "  --sync-test N        run every tick again from N ticks back and check its hash (1 to 10)\n";
}

}  // namespace sim
