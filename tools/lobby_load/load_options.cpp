// The driver's options, each refused by name when malformed.
#include "load_options.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

#include "base/number_parse.h"
#include "cli/option_reader.h"
#include "cli/shared_options.h"
#include "net/peer_address.h"

namespace lobby_load {
namespace {

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// ADDRESS:PORT, then @PID when the lobby's process is to be measured.
bool ReadLobby(std::string_view text, LoadOptions& out, std::string& error) {
  LobbyTarget target;
  const std::size_t at = text.find('@');
  if (at != std::string_view::npos) {
    const std::string_view pid = text.substr(at + 1);
    if (!ParseInt(pid, target.pid) || target.pid <= 0) return Fail(error, "malformed process id '" + std::string(pid) + "'");
    text = text.substr(0, at);
  }
  const std::size_t colon = text.rfind(':');
  const std::string ip(text.substr(0, colon == std::string_view::npos ? 0 : colon));
  in_addr parsed{};
  if (colon == std::string_view::npos || inet_pton(AF_INET, ip.c_str(), &parsed) != 1 ||
      !net::ParsePort(text.substr(colon + 1), target.address.port)) {
    return Fail(error, "malformed lobby '" + std::string(text) + "' (want IPV4:PORT)");
  }
  target.address.ip = ntohl(parsed.s_addr);
  if (target.address.ip >> 24 != 127) {
    return Fail(error, "lobby '" + std::string(text) + "' is not on loopback: the players sit on 127.0.0.0/8, so it must too");
  }
  out.lobbies.push_back(target);
  return true;
}

bool ReadCount(std::string_view text, std::size_t most, std::size_t& out, std::string& error, std::size_t least = 1) {
  std::uint64_t value = 0;
  if (!ParseUnsigned64(text, value) || value < least || value > most) {
    return Fail(error, "malformed count '" + std::string(text) + "' (want " + std::to_string(least) + " to " +
                           std::to_string(most) + ")");
  }
  out = static_cast<std::size_t>(value);
  return true;
}

bool ReadSeconds(std::string_view text, double& out, std::string& error) {
  float value = 0;
  if (!ParseFloat(text, value) || value < 0 || value > 86400) {
    return Fail(error, "malformed seconds '" + std::string(text) + "' (want 0 to 86400)");
  }
  out = value;
  return true;
}

bool ReadOption(std::string_view name, const std::string& value, LoadOptions& out, std::string& error) {
  if (name == "--lobby") return ReadLobby(value, out, error);
  if (name == "--rooms") return ReadCount(value, 1000000, out.rooms, error);
  if (name == "--hosts-per-address") return ReadCount(value, 1000, out.hostsPerAddress, error);
  if (name == "--joiners-per-address") return ReadCount(value, 1000, out.joinersPerAddress, error);
  if (name == "--hold") return ReadSeconds(value, out.holdSeconds, error);
  if (name == "--timeout") return ReadSeconds(value, out.timeoutSeconds, error);
  if (name == "--spectators") return ReadCount(value, 1000, out.spectators, error, 0);
  if (name == "--spectators-per-address") return ReadCount(value, 1000, out.spectatorsPerAddress, error);
  if (name == "--address-block") {
    if (!ReadCount(value, kAddressBlocks, out.addressBlock, error)) return false;
    --out.addressBlock;
    return true;
  }
  if (name == "--blob") return ReadCount(value, net::kMaxPeerBlob, out.blobBytes, error, 0);
  if (name == "--probes") {
    std::size_t probes = 0;
    if (!ReadCount(value, 100000, probes, error, 0)) return false;
    out.probes = probes;
    return true;
  }
  if (name == "--rate") {
    std::size_t rate = 0;
    if (!ReadCount(value, 1000000, rate, error)) return false;
    out.perSecond = static_cast<double>(rate);
    return true;
  }
  return Fail(error, "unknown option '" + std::string(name) + "'");
}

}  // namespace

std::size_t ProbeCount(const LoadOptions& options) {
  return options.probes.value_or(std::max<std::size_t>(1, options.rooms / 100));
}

bool ReadLoadOptions(int argc, const char* const* argv, LoadOptions& out, std::string& error) {
  constexpr std::array kOptions{
      cli::kHelpOption,
      cli::OptionSpec{"--lobby", cli::OptionValue::Required, "IPV4:PORT[@PID]"},
      cli::OptionSpec{"--rooms", cli::OptionValue::Required, "a count"},
      cli::OptionSpec{"--rate", cli::OptionValue::Required, "rooms a second"},
      cli::OptionSpec{"--hold", cli::OptionValue::Required, "seconds"},
      cli::OptionSpec{"--hosts-per-address", cli::OptionValue::Required, "a count"},
      cli::OptionSpec{"--joiners-per-address", cli::OptionValue::Required, "a count"},
      cli::OptionSpec{"--spectators", cli::OptionValue::Required, "a count a room"},
      cli::OptionSpec{"--spectators-per-address", cli::OptionValue::Required, "a count"},
      cli::OptionSpec{"--address-block", cli::OptionValue::Required, "1 to 3"},
      cli::OptionSpec{"--blob", cli::OptionValue::Required, "bytes"},
      cli::OptionSpec{"--probes", cli::OptionValue::Required, "a count"},
      cli::OptionSpec{"--join-elsewhere", cli::OptionValue::None},
      cli::OptionSpec{"--timeout", cli::OptionValue::Required, "seconds"},
      cli::OptionSpec{"--header", cli::OptionValue::None},
  };
  cli::OptionReader reader(argc, argv, kOptions);
  cli::GivenOption given;
  error.clear();
  while (reader.Next(given, error)) {
    if (given.name == cli::kHelpOption.name) {
      out.help = true;
      return true;
    }
    if (given.name == "--join-elsewhere") {
      out.joinElsewhere = true;
    } else if (given.name == "--header") {
      out.header = true;
    } else if (!ReadOption(given.name, given.value.value_or(""), out, error)) {
      return Fail(error, std::string(given.name) + ": " + error);
    }
  }
  if (!error.empty()) return false;
  if (out.lobbies.empty()) return Fail(error, "no --lobby given");
  if (out.joinElsewhere && out.lobbies.size() < 2) return Fail(error, "--join-elsewhere needs two lobbies or more");
  return true;
}

std::string LoadUsage() {
  return "usage: gridbrawl-lobby-load --lobby IPV4:PORT[@PID] [--lobby ...] [options]\n"
         "  Opens rooms through each lobby (on 127.0.0.0/8) from simulated hosts on loopback addresses,\n"
         "  keeps them alive, then joins every room by its code; prints a row per lobby: rooms held, messages a\n"
         "  second while all are held, the 99th percentile of the time to open and to join a room, and\n"
         "  the lobby process's CPU and resident memory (from /proc, when @PID is given).\n"
         "  --rooms N                 rooms in all, spread over the lobbies (default 1000)\n"
         "  --rate N                  rooms opened, and then joined, a second (default 2000)\n"
         "  --hold SECONDS            every room held before the joiners come (default 10)\n"
         "  --hosts-per-address N     hosts sharing one loopback address (default 5)\n"
         "  --joiners-per-address N   joiners sharing one loopback address (default 10)\n"
         "  --probes N                rooms opened and joined one by one while all are held, for the\n"
         "                            times at the full load (default 1 in 100 of --rooms)\n"
         "  --spectators N            spectators of each room (default 0); with any, every room is joined\n"
         "                            and its host streams the match at the game's pace before the hold,\n"
         "                            and the spectators watch it from the host's lobby through the hold\n"
         "  --spectators-per-address N  spectators sharing one loopback address, each of another room\n"
         "                            (default 16, the places the lobby gives one address)\n"
         "  --address-block N         the players' block of loopback addresses, 1 to 3 (default 1), for\n"
         "                            several drivers loading the same lobbies at once\n"
         "  --blob BYTES              each side's hand-over (default 512, the largest)\n"
         "  --join-elsewhere          a joiner asks the lobby after its host's (lobbies that share rooms)\n"
         "  --timeout SECONDS         give up after this long (default 600)\n"
         "  --header                  the table's header first\n";
}

}  // namespace lobby_load
