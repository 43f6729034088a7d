// The simulator's online options: hosting or joining a networked match, a worse network on purpose, the
// input delay, and the sync test of local runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/option_reader.h"

namespace sim {

struct NetOptions {
  std::uint16_t hostPort = 0;  // --host PORT: 0 when not hosting
  std::string joinAddress;     // --join HOST:PORT: empty when not joining
  int lagMs = 0;               // --net-lag MS: outgoing packets wait this long (up to kMaxLagMs)
  double lossPercent = 0.0;    // --net-loss PERCENT: this many outgoing commands packets are dropped
  int inputDelay = 0;          // --input-delay N: the local keys take effect N ticks later
  int syncTestDepth = 0;       // --sync-test N: every tick is run again from N ticks back; 0: off
  std::string lobby;           // --lobby HOST[:PORT]: host a room, or join by its code, through it
  std::string watchCode;       // --watch CODE: watch that room's match through the lobby; the six characters
  std::string publicName;      // --public NAME: the host's room is listed at the lobby under NAME
  bool listRooms = false;      // --rooms: print the lobby's public rooms and end

  bool Online() const { return hostPort != 0 || !joinAddress.empty(); }

  // A worse network than this is no network to play on.
  static constexpr int kMaxLagMs = 5000;
};

struct SimOptions;

// How the online options are given.
std::span<const cli::OptionSpec> NetOptionSpecs();
bool IsNetOption(std::string_view name);
bool ParseNetOption(const cli::GivenOption& given, NetOptions& out, std::string& error);
// What cannot go together with an online run or the sync test.
bool CheckNetCombination(const SimOptions& options, std::string& error);
std::string NetUsageText();

}  // namespace sim
