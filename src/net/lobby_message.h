// What the games and the lobby say to each other over UDP, and its bytes: a fixed little-endian layout
// behind a magic and a version, as the match's own packets have.
//
// A client first sends a hello padded to the size of the lobby's answer, and gets a cookie made from
// its address; every later request carries it. So the lobby never answers an address that has not
// shown it receives what is sent there with more bytes than it was sent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "net/stream_ticks.h"

namespace net {

constexpr std::uint8_t kLobbyProtocolVersion = 1;
constexpr std::uint16_t kDefaultLobbyPort = 24643;
// No lobby datagram is larger; anything larger is refused unread.
constexpr std::size_t kMaxLobbyDatagram = 1200;
// What one player hands the other through the lobby: its game's port, or its ICE offer.
constexpr std::size_t kMaxPeerBlob = 512;
constexpr std::size_t kMaxTurnText = 255;
// A hello is exactly this long: no answer before the handshake is longer.
constexpr std::size_t kLobbyHelloBytes = 64;

using LobbyCookie = std::array<std::uint8_t, 16>;
// A player's own token for its place in a room: only it can wait in that room or take it again.
using RoomSecret = std::array<std::uint8_t, 16>;
// For the match's packet MACs: 32 bytes, as libsodium's crypto_auth takes.
using MatchKey = std::array<std::uint8_t, 32>;

struct LobbyAddress {
  std::uint32_t ip = 0;  // IPv4, the first octet in the top byte
  std::uint16_t port = 0;
  bool operator==(const LobbyAddress&) const = default;
};

struct LobbyHello {};
struct CookieGiven {
  LobbyCookie cookie{};
};
// The host opens a room, or hears again which room it opened with this secret.
struct CreateRoom {
  LobbyCookie cookie{};
  RoomSecret secret{};
  std::string blob;
};
struct JoinRoom {
  LobbyCookie cookie{};
  RoomSecret secret{};
  std::string code;  // six characters of the alphabet
  std::string blob;
};
// The host, while it waits: keeps the room and asks whether someone joined.
struct AwaitPeer {
  LobbyCookie cookie{};
  RoomSecret secret{};
  std::string code;
};
struct LeaveRoom {
  LobbyCookie cookie{};
  RoomSecret secret{};
  std::string code;
};
// The room is there and nobody has joined yet.
struct RoomOpen {
  std::string code;
};
// The two are paired: the other's address as the lobby saw it, what it handed over, the match's key and
// the relay's credentials (empty when the lobby has no relay).
struct Paired {
  std::string code;
  LobbyAddress peer;
  std::string peerBlob;
  MatchKey key{};
  std::string turnServer;
  std::string turnUser;
  std::string turnPassword;
};
enum class LobbyRefusalReason : std::uint8_t {
  NoRoom,           // no room has the code
  RoomTaken,        // another player joined it
  HostLeft,         // its host left
  TooManyRequests,  // this address asked too often
  LobbyFull,        // the lobby holds all the rooms it can
  StaleCookie,      // greet again
  StoreDown,        // the lobby has lost the store its rooms are kept in
  NotBegun,         // a spectator's room has no match being played yet
  RoomWatched,      // the room has all the spectators it takes
  WatchersFull,     // the lobby has all the spectators it takes
  StreamsDown,      // the lobby cannot reach a match streamed through another lobby just now
};
struct LobbyRefusal {
  LobbyRefusalReason reason = LobbyRefusalReason::NoRoom;
  std::string code;  // the room asked for; empty when none was
};
// Before its room, a game asks for the relay's credentials: its ICE offer must hold the relayed
// candidate, which needs them.
struct RelayAsk {
  LobbyCookie cookie{};
  RoomSecret secret{};
};
// The relay and its credentials, all empty when the lobby has no relay.
struct RelayGiven {
  std::string turnServer;
  std::string turnUser;
  std::string turnPassword;
};

// The spectators' stream. The host sends its match's terms and then its final ticks on a socket of its
// own, so a slow lobby never holds the match up; the lobby says how many ticks it holds, and the host
// sends on from there. A stream's datagram carries at most kMaxStreamRuns runs, and its terms at most
// kMaxStreamSettings settings; terms longer than a datagram are not streamed.
constexpr std::size_t kMaxStreamRuns = 280;
constexpr std::size_t kMaxStreamSettings = 32;
constexpr std::size_t kMaxStreamSettingText = 120;

struct StreamTerms {
  LobbyCookie cookie{};
  RoomSecret secret{};  // the host's, as it opened the room
  std::string code;
  std::uint64_t seed = 0;
  std::uint32_t matchTicks = 0;  // 0: no end
  std::vector<std::string> settings;
};
// Final ticks from firstTick on; ended: the match is over and these are its last.
struct StreamTicks {
  LobbyCookie cookie{};
  RoomSecret secret{};
  std::string code;
  std::uint32_t firstTick = 0;
  bool ended = false;
  std::vector<TickRun> runs;
};
// The lobby holds this many of the room's final ticks, from 0 on.
struct StreamHeld {
  std::string code;
  std::uint32_t ticks = 0;
};
// A spectator asks for the match's terms, or for its ticks from fromTick on. Nothing it sends reaches
// the match.
struct WatchRoom {
  LobbyCookie cookie{};
  RoomSecret secret{};  // the spectator's own: its place among the room's spectators
  std::string code;
  bool terms = false;
  std::uint32_t fromTick = 0;
};
struct WatchTerms {
  std::string code;
  std::uint64_t seed = 0;
  std::uint32_t matchTicks = 0;
  std::vector<std::string> settings;
};
// The ticks from firstTick on, as many as one datagram holds; heldTicks is where the live edge stands.
struct WatchTicks {
  std::string code;
  std::uint32_t firstTick = 0;
  std::uint32_t heldTicks = 0;
  bool ended = false;  // the stream has ended at heldTicks
  std::vector<TickRun> runs;
};

// A public room's name: printable ASCII, single spaces, at most this long.
constexpr std::size_t kMaxRoomName = 24;
// One page of the public list: with every name at its longest it stays far under kMaxLobbyDatagram.
constexpr std::size_t kPublicRoomsPerPage = 20;

enum class RoomStage : std::uint8_t { Waiting, Playing };

// A public room as the list shows it.
struct PublicRoom {
  std::string code;
  std::string name;
  RoomStage stage = RoomStage::Waiting;  // the lobby's to say: whether someone joined
  std::uint8_t hostScore = 0;
  std::uint8_t joinerScore = 0;
  std::uint32_t playedSeconds = 0;
  bool operator==(const PublicRoom&) const = default;
};
// The host of a public room, in place of AwaitPeer: keeps and lists its room, and while the match is
// played tells its score and time. Answered as AwaitPeer is.
struct ReportRoom {
  LobbyCookie cookie{};
  RoomSecret secret{};
  PublicRoom room;
};
struct ListRooms {
  LobbyCookie cookie{};
  std::uint16_t page = 0;
};
struct RoomList {
  std::uint16_t page = 0;
  std::uint16_t pages = 0;  // how many pages the list has now; 0 when it is empty
  std::vector<PublicRoom> rooms;  // at most kPublicRoomsPerPage
};

using LobbyMessage =
    std::variant<LobbyHello, CookieGiven, CreateRoom, JoinRoom, AwaitPeer, LeaveRoom, RoomOpen, Paired, LobbyRefusal,
                 RelayAsk, RelayGiven, StreamTerms, StreamTicks, StreamHeld, WatchRoom, WatchTerms,
                 WatchTicks, ReportRoom, ListRooms, RoomList>;

std::string EncodeLobby(const LobbyMessage& message);
// False for anything that is not exactly one well-formed message of this version.
bool DecodeLobby(std::string_view bytes, LobbyMessage& out);

// The cookie a request carries, if it is one.
std::optional<LobbyCookie> CookieOf(const LobbyMessage& message);

// A name as a public room may carry it: printable ASCII only, runs of spaces as one, trimmed, cut to
// kMaxRoomName. Empty when nothing is left.
std::string SanitisedRoomName(std::string_view name);

// The refusal in a player's words, e.g. "No room has the code K7M-Q2P".
std::string RefusalText(const LobbyRefusal& refusal);

}  // namespace net
