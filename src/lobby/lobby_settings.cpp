// The lobby's options, each refused by name when malformed.
#include "lobby/lobby_settings.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

#include "base/ini_document.h"
#include "base/number_parse.h"
#include "base/regular_file.h"
#include "cli/shared_options.h"
#include "net/peer_address.h"

namespace lobby {
namespace {

constexpr std::size_t kMaxConfigBytes = 64 * 1024;
constexpr std::size_t kMaxSecretBytes = 4096;

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Port 0 takes any free port, which the first log line names: for tests that run side by side.
bool ReadListenPort(std::string_view text, std::uint16_t& port) {
  if (text != "0") return net::ParsePort(text, port);
  port = 0;
  return true;
}

bool ReadListen(std::string_view text, LobbySettings& out, std::string& error) {
  const std::size_t colon = text.rfind(':');
  const std::string address(text.substr(0, colon));
  in_addr parsed{};
  if (inet_pton(AF_INET, address.c_str(), &parsed) != 1 ||
      (colon != std::string_view::npos && !ReadListenPort(text.substr(colon + 1), out.listenPort))) {
    return Fail(error, "malformed listen address '" + std::string(text) + "' (want an IPv4 ADDRESS or ADDRESS:PORT)");
  }
  out.listenIp = ntohl(parsed.s_addr);
  return true;
}

bool ReadTurn(std::string_view text, LobbySettings& out, std::string& error) {
  std::string host;
  std::uint16_t port = 0;
  if (text.rfind(':') == std::string_view::npos || !net::ParseJoinAddress(text, host, port, error)) {
    return Fail(error, "malformed relay address '" + std::string(text) + "' (want HOST:PORT)");
  }
  out.turnServer = std::string(text);
  return true;
}

bool ReadStore(std::string_view text, LobbySettings& out, std::string& error) {
  constexpr std::string_view kScheme = "redis://";
  std::string host;
  std::uint16_t port = 0;
  const std::string_view address = text.substr(std::min(text.size(), kScheme.size()));
  if (!text.starts_with(kScheme) || !net::ParseJoinAddress(address, host, port, error)) {
    return Fail(error, "malformed store '" + std::string(text) + "' (want redis://HOST:PORT)");
  }
  out.storeHost = host;
  out.storePort = address.find(':') == std::string_view::npos ? kDefaultRedisPort : port;
  return true;
}

bool ReadFileName(std::string_view name, std::string_view value, std::string& out, std::string& error) {
  if (value.empty()) return Fail(error, std::string(name) + " needs a file name");
  out = std::string(value);
  return true;
}

bool ReadBound(std::string_view name, std::string_view text, std::size_t most, std::size_t& out, std::string& error) {
  std::uint64_t value = 0;
  if (!ParseUnsigned64(text, value) || value == 0 || value > most) {
    return Fail(error, "malformed " + std::string(name) + " '" + std::string(text) + "' (want 1 to " +
                           std::to_string(most) + ")");
  }
  out = static_cast<std::size_t>(value);
  return true;
}

bool ReadCount(std::string_view name, std::string_view text, std::size_t& out, std::string& error) {
  int value = 0;
  if (!ParseInt(text, value) || value < 0) {
    return Fail(error, "malformed " + std::string(name) + " '" + std::string(text) + "' (want a count from 0 up)");
  }
  out = static_cast<std::size_t>(value);
  return true;
}

// One setting by its name, as an option ("--turn") or a config entry ("turn").
bool ReadSetting(std::string_view name, std::string_view value, LobbySettings& out, std::string& error) {
  if (name == "listen") return ReadListen(value, out, error);
  if (name == "turn") return ReadTurn(value, out, error);
  if (name == "store") return ReadStore(value, out, error);
  if (name == "store-password-file") return ReadFileName(name, value, out.storePasswordFile, error);
  if (name == "turn-secret-file") return ReadFileName(name, value, out.turnSecretFile, error);
  if (name == "max-rooms") return ReadBound(name, value, kMostRooms, out.limits.maxRooms, error);
  if (name == "max-addresses") return ReadBound(name, value, kMostAddresses, out.limits.maxAddresses, error);
  if (name == "max-spectators") return ReadCount(name, value, out.maxSpectators, error);
  if (name == "max-spectators-per-room") return ReadCount(name, value, out.maxSpectatorsPerRoom, error);
  return Fail(error, "unknown setting '" + std::string(name) + "'");
}

bool ReadConfigFile(const std::string& path, LobbySettings& out, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadRegularFile(path, kMaxConfigBytes, bytes, error)) return false;
  if (!ReadLobbyConfig(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

bool ReadLobbyConfig(std::string_view text, LobbySettings& out, std::string& error) {
  IniDocument document;
  if (!IniDocument::Parse(text, document, error)) return false;
  const IniSection* section = document.Find("lobby");
  if (!section) return Fail(error, "no [lobby] section");
  for (const IniEntry& entry : section->entries) {
    if (!ReadSetting(entry.name, entry.value, out, error)) {
      return Fail(error, "line " + std::to_string(entry.line) + ": " + error);
    }
  }
  return true;
}

bool ReadLobbySettings(const std::vector<std::string>& arguments, LobbySettings& out, std::string& error) {
  constexpr std::array kOptions{
      cli::kHelpOption,
      cli::OptionSpec{"--listen", cli::OptionValue::Required, "ADDRESS or ADDRESS:PORT"},
      cli::OptionSpec{"--turn", cli::OptionValue::Required, "HOST:PORT"},
      cli::OptionSpec{"--turn-secret-file", cli::OptionValue::Required, "a file"},
      cli::OptionSpec{"--store", cli::OptionValue::Required, "redis://HOST:PORT"},
      cli::OptionSpec{"--store-password-file", cli::OptionValue::Required, "a file"},
      cli::OptionSpec{"--config", cli::OptionValue::Required, "a file"},
      cli::OptionSpec{"--max-rooms", cli::OptionValue::Required, "a count"},
      cli::OptionSpec{"--max-addresses", cli::OptionValue::Required, "a count"},
      cli::OptionSpec{"--max-spectators", cli::OptionValue::Required, "a count"},
      cli::OptionSpec{"--max-spectators-per-room", cli::OptionValue::Required, "a count"},
  };
  std::vector<const char*> argv{"gridbrawl-lobby"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  cli::OptionReader reader(static_cast<int>(argv.size()), argv.data(), kOptions);
  std::vector<std::pair<std::string, std::string>> options;
  cli::GivenOption given;
  error.clear();
  while (reader.Next(given, error)) {
    if (given.name == cli::kHelpOption.name) {
      out.help = true;
      return true;
    }
    options.emplace_back(std::string(given.name.substr(2)), given.value.value_or(""));
  }
  if (!error.empty()) return false;
  // The file first, so that an option given beside it wins.
  for (const auto& [name, value] : options) {
    if (name == "config" && !ReadConfigFile(value, out, error)) return false;
  }
  for (const auto& [name, value] : options) {
    if (name != "config" && !ReadSetting(name, value, out, error)) return Fail(error, "--" + name + ": " + error);
  }
  if (!out.storePasswordFile.empty() && out.storeHost.empty()) {
    return Fail(error, "--store-password-file needs --store: it is the store's password");
  }
  if (out.turnServer.empty() != out.turnSecretFile.empty()) {
    return Fail(error, "--turn and --turn-secret-file go together: the relay's credentials need its secret");
  }
  return true;
}

namespace {

bool ReadOneLineSecret(const std::string& path, const std::string& what, std::string& secret, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadRegularFile(path, kMaxSecretBytes, bytes, error)) return false;
  std::string text(bytes.begin(), bytes.end());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) return Fail(error, what + " " + path + " is empty");
  if (text.find('\n') != std::string::npos) return Fail(error, what + " " + path + " holds more than one line");
  secret = std::move(text);
  return true;
}

}  // namespace

bool ReadTurnSecret(const std::string& path, std::string& secret, std::string& error) {
  return ReadOneLineSecret(path, "the relay's secret file", secret, error);
}

bool ReadStorePassword(const std::string& path, std::string& password, std::string& error) {
  return ReadOneLineSecret(path, "the store's password file", password, error);
}

std::string LobbyUsage() {
  return "usage: gridbrawl-lobby [options]\n"
         "  --listen ADDRESS[:PORT]   the IPv4 address and UDP port to serve (default 0.0.0.0:" +
         std::to_string(net::kDefaultLobbyPort) + ";\n"
         "                            port 0: any free one, named in the first line logged)\n"
         "  --turn HOST:PORT          the relay (coturn) the players are sent to\n"
         "  --turn-secret-file FILE   the relay's static-auth-secret, alone in a file\n"
         "  --store redis://HOST:PORT keep the rooms in Redis, so that every lobby on it serves them\n"
         "                            (default: in this process's memory)\n"
         "  --store-password-file FILE  Redis's password (requirepass), alone in a file\n"
         "  --max-rooms N             the rooms held at most (default " + std::to_string(LobbyLimits{}.maxRooms) +
         ", up to " + std::to_string(kMostRooms) + ")\n"
         "  --max-addresses N         the addresses each rate limit remembers (default " +
         std::to_string(LobbyLimits{}.maxAddresses) + ", up to " + std::to_string(kMostAddresses) + ")\n"
         "  --max-spectators N        spectators the lobby serves in all (default 10000)\n"
         "  --max-spectators-per-room N\n"
         "                            spectators of one match (default 64)\n"
         "  --config FILE             the same settings in a file: a [lobby] section with listen, turn,\n"
         "                            turn-secret-file, store, store-password-file, max-rooms,\n"
         "                            max-addresses and the spectators' limits; options given here win\n"
         "  --help                    this text\n";
}

}  // namespace lobby
