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

namespace net {

constexpr std::uint8_t kLobbyProtocolVersion = 1;
constexpr std::uint16_t kDefaultLobbyPort = 24643;
// No lobby datagram is larger; anything larger is refused unread.
constexpr std::size_t kMaxLobbyDatagram = 1200;
// What one player hands the other through the lobby: its game's port now, ICE candidates later.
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
};
struct LobbyRefusal {
  LobbyRefusalReason reason = LobbyRefusalReason::NoRoom;
  std::string code;  // the room asked for; empty when none was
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

using LobbyMessage = std::variant<LobbyHello, CookieGiven, CreateRoom, JoinRoom, AwaitPeer, LeaveRoom, RoomOpen,
                                  Paired, LobbyRefusal, ReportRoom, ListRooms, RoomList>;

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
