// The online match's messages and their bytes on the wire: a fixed little-endian layout behind a magic
// and a protocol version, so a packet of another program or another version is never read as ours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "net/side_input.h"

namespace net {

constexpr std::uint8_t kProtocolVersion = 3;
// No packet of ours is larger; anything larger is refused unread.
constexpr std::size_t kMaxPacketBytes = 1200;
// A commands packet carries at most this many ticks, and this many confirmed ticks' hashes.
constexpr int kMaxRecordsPerPacket = 32;
constexpr int kMaxHashesPerPacket = 16;
constexpr std::size_t kMaxSettings = 32;
constexpr std::size_t kMaxText = 120;
// A refusal's reason names both sides' versions, so it may be longer than the other texts.
constexpr std::size_t kMaxReasonText = 1000;
// A history message carries at most this many final ticks; a rejoin takes as many as the match has run.
constexpr std::size_t kMaxHistoryTicks = 250;

// Joiner to host, first thing on the reliable channel.
struct Hello {
  std::string gameVersion;
  std::uint16_t replayFormat = 0;
  std::uint64_t rejoinToken = 0;  // the welcome's token of a match this game was in at that address; 0: none
};

// Host to joiner: the match to play.
struct Welcome {
  std::uint32_t session = 0;  // chosen by the host; every later message carries it
  std::string gameVersion;
  std::uint16_t replayFormat = 0;
  std::uint64_t seed = 0;
  std::uint32_t matchTicks = 0;  // 0: the match has no end
  std::vector<std::string> settings;
  // What lets this joiner back into the match should its game end; the host's secret, never sent again.
  std::uint64_t rejoinToken = 0;
  // A rejoin: the match has this many final ticks, which follow as History before the joiner plays on.
  std::uint32_t resumeTicks = 0;
};

// Either side: no match, and why, in words for the other player.
struct Refuse {
  std::string reason;
};

// The sender's inputs from firstTick on, its clock and its view of the other side, on the commands channel.
struct Commands {
  std::uint32_t session = 0;
  std::uint32_t tick = 0;        // the next tick the sender will run
  std::int16_t advantage = 0;    // how far the sender thinks it runs ahead, in eighths of a tick
  std::uint32_t received = 0;    // the acknowledged ticks: how many of the receiver's the sender holds, from 0 on
  std::uint32_t sentMs = 0;      // the sender's clock
  std::uint32_t echoMs = 0;      // the receiver's clock as last heard, and how long ago
  std::uint16_t echoAgeMs = 0;
  std::uint32_t firstTick = 0;
  // Each tick's keys with the number of shared presses it has; the presses come on the reliable channel.
  struct Record {
    PlayerCommands keys;
    std::uint8_t presses = 0;
    friend bool operator==(const Record&, const Record&) = default;
  };
  std::vector<Record> records;
  std::uint32_t hashesChecked = 0;  // the acknowledged hashes: how many of the receiver's the sender compared, from 0
  std::uint32_t firstHashTick = 0;
  std::vector<std::uint64_t> hashes;  // the state after ticks firstHashTick, firstHashTick + 1, ...
};

// The shared presses of one of the sender's ticks, on the reliable channel.
struct Presses {
  std::uint32_t session = 0;
  std::uint32_t tick = 0;
  PanelActions actions;  // 1 to SideInput::kMaxActions, Pause and Restart only
};

// The sender has left the match (Quit, Esc, the close box).
struct Leave {
  std::uint32_t session = 0;
};

// The sender's state differs from the receiver's after this tick.
struct Desync {
  std::uint32_t session = 0;
  std::uint32_t tick = 0;
};

// The sender has played and checked every tick of a match of this length.
struct Finished {
  std::uint32_t session = 0;
  std::uint32_t ticks = 0;
};

// Joiner to host: it takes the welcome's match, with the input delay picked from the round trip the
// greeting took, for a side that asked for one to be picked.
struct Ready {
  std::uint32_t session = 0;
  std::uint8_t inputDelay = 0;
  std::uint16_t roundTripMs = 0;
};

// Host to a rejoining joiner: final ticks' records from firstTick on, in order, as both sides ran them.
struct History {
  std::uint32_t session = 0;
  std::uint32_t firstTick = 0;
  std::vector<TickCommands> records;  // each at most SideInput::kMaxActions presses a side
};

using Message = std::variant<Hello, Welcome, Refuse, Commands, Presses, Leave, Desync, Finished, Ready, History>;

std::string Encode(const Message& message);
// False for anything that is not exactly one well-formed message of this protocol version; out is then
// left as it was.
bool Decode(std::string_view bytes, Message& out);

// The final ticks' records from tick 0 on as history messages, each within a packet's bytes.
std::vector<History> HistoryMessages(std::uint32_t session, const std::vector<TickCommands>& records);

// True when the bytes begin like a packet of ours, of any protocol version; version is then that version.
bool PeekProtocolVersion(std::string_view bytes, int& version);

// The session a message belongs to; Hello and Refuse come before there is one, and give 0.
std::uint32_t SessionOf(const Message& message);

}  // namespace net
