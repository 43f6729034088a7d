// The lobby messages' layout. Every datagram starts with "GBLY", the version and its type (its place
// in LobbyMessage); integers are little-endian, a code its six characters, a blob a u16 length and the
// bytes, a text a u8 length and the bytes, and nothing may follow the end.
//   LobbyHello    zeros up to kLobbyHelloBytes
//   CookieGiven   16 cookie
//   CreateRoom    16 cookie, 16 secret, blob
//   JoinRoom      16 cookie, 16 secret, code, blob
//   AwaitPeer     16 cookie, 16 secret, code
//   LeaveRoom     16 cookie, 16 secret, code
//   RoomOpen      code
//   Paired        code, u32 ip, u16 port, blob, 32 key, text turn server, text user, text password
//   LobbyRefusal  u8 reason, u8 0 or 1 and then the code
//   RelayAsk      16 cookie, 16 secret
//   RelayGiven    text turn server, text user, text password
//   StreamTerms   16 cookie, 16 secret, code, u64 seed, u32 match ticks, u8 count and texts
//   StreamTicks   16 cookie, 16 secret, code, u32 first tick, u8 ended, runs
//   StreamHeld    code, u32 ticks
//   WatchRoom     16 cookie, 16 secret, code, u8 terms, u32 from tick
//   WatchTerms    code, u64 seed, u32 match ticks, u8 count and texts
//   WatchTicks    code, u32 first tick, u32 held ticks, u8 ended, runs
// Runs are a u16 count, each a u8 count of ticks less one and the tick's three-byte word.
//   ReportRoom    16 cookie, 16 secret, room
//   ListRooms     16 cookie, u16 page
//   RoomList      u16 page, u16 pages, u8 count (at most kPublicRoomsPerPage), count rooms
// where a room is: code, text name (sanitised), u8 stage, u8 host's score, u8 joiner's score, u32 seconds
#include "net/lobby_message.h"

#include <algorithm>
#include <type_traits>

#include "base/byte_cursor.h"
#include "base/little_endian.h"
#include "net/room_code.h"

namespace net {
namespace {

constexpr std::string_view kLobbyMagic = "GBLY";
constexpr std::size_t kHeaderBytes = kLobbyMagic.size() + 2;
constexpr std::uint8_t kLastReason = static_cast<std::uint8_t>(LobbyRefusalReason::StreamsDown);

bool IsCode(std::string_view code) {
  if (code.size() != kRoomCodeLength) return false;
  for (char c : code) {
    if (kRoomCodeAlphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// Writes the fields of one datagram in order, after its header.
class Writer {
 public:
  explicit Writer(std::size_t type) {
    bytes_.append(kLobbyMagic);
    Int(kLobbyProtocolVersion, 1);
    Int(type, 1);
  }
  template <typename T>
  void Int(const T& v, int size) { AppendLittleEndian(bytes_, static_cast<std::uint64_t>(v), size); }
  template <std::size_t N>
  void Fixed(const std::array<std::uint8_t, N>& a) { bytes_.append(reinterpret_cast<const char*>(a.data()), N); }
  // A code that is none (a caller's mistake) still goes out as six characters, so the layout holds.
  void Code(const std::string& code) { bytes_.append(IsCode(code) ? code : std::string(kRoomCodeLength, '2')); }
  void Sized(const std::string& s, std::size_t max, int lengthBytes) {
    const std::string_view kept = std::string_view(s).substr(0, max);
    Int(kept.size(), lengthBytes);
    bytes_.append(kept);
  }
  void Name(const std::string& name) { Sized(SanitisedRoomName(name), kMaxRoomName, 1); }
  void Require(bool) {}
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads the fields in the same order; the first bad one fails every later read.
class Reader {
 public:
  explicit Reader(std::string_view bytes, std::size_t at) : cursor_(bytes, at) {}
  template <typename T>
  void Int(T& v, int size) {
    static_assert(std::is_integral_v<T>);
    v = static_cast<T>(cursor_.TakeLittleEndian(static_cast<std::size_t>(size)));
  }
  template <std::size_t N>
  void Fixed(std::array<std::uint8_t, N>& a) {
    const std::string_view taken = cursor_.Take(N);
    for (std::size_t i = 0; i < taken.size(); ++i) a[i] = static_cast<std::uint8_t>(taken[i]);
  }
  void Code(std::string& code) {
    code = std::string(cursor_.Take(kRoomCodeLength));
    Require(IsCode(code));
  }
  void Sized(std::string& s, std::size_t max, int lengthBytes) {
    const std::size_t n = cursor_.TakeLittleEndian(static_cast<std::size_t>(lengthBytes));
    Require(n <= max);
    s = std::string(cursor_.Take(n));
  }
  void Name(std::string& name) {
    Sized(name, kMaxRoomName, 1);
    Require(SanitisedRoomName(name) == name);
  }
  void Require(bool condition) { cursor_.Require(condition); }
  bool End() const { return cursor_.AtEnd(); }

 private:
  ByteCursor cursor_;
};

// One function per message for both directions, so each layout is written once.
template <typename Fields>
void Lay(Fields& f, LobbyHello&) {
  for (std::size_t i = kHeaderBytes; i < kLobbyHelloBytes; ++i) {
    std::uint8_t zero = 0;
    f.Int(zero, 1);
    f.Require(zero == 0);
  }
}
template <typename Fields>
void Lay(Fields& f, CookieGiven& m) { f.Fixed(m.cookie); }
template <typename Fields, typename Request>
void LayRequest(Fields& f, Request& m) {
  f.Fixed(m.cookie);
  f.Fixed(m.secret);
}
template <typename Fields>
void Lay(Fields& f, CreateRoom& m) {
  LayRequest(f, m);
  f.Sized(m.blob, kMaxPeerBlob, 2);
}
template <typename Fields>
void Lay(Fields& f, JoinRoom& m) {
  LayRequest(f, m);
  f.Code(m.code);
  f.Sized(m.blob, kMaxPeerBlob, 2);
}
template <typename Fields>
void Lay(Fields& f, AwaitPeer& m) {
  LayRequest(f, m);
  f.Code(m.code);
}
template <typename Fields>
void Lay(Fields& f, LeaveRoom& m) {
  LayRequest(f, m);
  f.Code(m.code);
}
template <typename Fields>
void Lay(Fields& f, RoomOpen& m) { f.Code(m.code); }
template <typename Fields, typename Relay>
void LayRelay(Fields& f, Relay& m) {
  f.Sized(m.turnServer, kMaxTurnText, 1);
  f.Sized(m.turnUser, kMaxTurnText, 1);
  f.Sized(m.turnPassword, kMaxTurnText, 1);
}
template <typename Fields>
void Lay(Fields& f, Paired& m) {
  f.Code(m.code);
  f.Int(m.peer.ip, 4);
  f.Int(m.peer.port, 2);
  f.Sized(m.peerBlob, kMaxPeerBlob, 2);
  f.Fixed(m.key);
  LayRelay(f, m);
}
template <typename Fields>
void Lay(Fields& f, RelayAsk& m) { LayRequest(f, m); }
template <typename Fields>
void Lay(Fields& f, RelayGiven& m) { LayRelay(f, m); }
template <typename Fields>
void Lay(Fields& f, LobbyRefusal& m) {
  auto reason = static_cast<std::uint8_t>(m.reason);
  std::uint8_t hasCode = m.code.empty() ? 0 : 1;
  f.Int(reason, 1);
  f.Int(hasCode, 1);
  f.Require(reason <= kLastReason && hasCode <= 1);
  m.reason = static_cast<LobbyRefusalReason>(reason);
  if (hasCode == 1) f.Code(m.code);
}

template <typename Fields>
void LayFlag(Fields& f, bool& flag) {
  std::uint8_t byte = flag ? 1 : 0;
  f.Int(byte, 1);
  f.Require(byte <= 1);
  flag = byte == 1;
}
template <typename Fields>
void LayTexts(Fields& f, std::vector<std::string>& texts) {
  std::uint8_t count = static_cast<std::uint8_t>(std::min(texts.size(), kMaxStreamSettings));
  f.Int(count, 1);
  f.Require(count <= kMaxStreamSettings);
  texts.resize(count);
  for (std::string& text : texts) f.Sized(text, kMaxStreamSettingText, 1);
}
template <typename Fields>
void LayRuns(Fields& f, std::vector<TickRun>& runs) {
  std::uint16_t count = static_cast<std::uint16_t>(std::min(runs.size(), kMaxStreamRuns));
  f.Int(count, 2);
  f.Require(count <= kMaxStreamRuns);
  runs.resize(count);
  for (TickRun& run : runs) {
    std::uint8_t less = static_cast<std::uint8_t>(run.ticks - 1);
    f.Int(less, 1);
    f.Int(run.word, kTickWordBytes);
    TickCommands record;
    f.Require(RecordOf(run.word, record));
    run.ticks = less + 1;
  }
}
template <typename Fields, typename Terms>
void LayTerms(Fields& f, Terms& m) {
  f.Code(m.code);
  f.Int(m.seed, 8);
  f.Int(m.matchTicks, 4);
  LayTexts(f, m.settings);
}
template <typename Fields>
void Lay(Fields& f, StreamTerms& m) {
  LayRequest(f, m);
  LayTerms(f, m);
}
template <typename Fields>
void Lay(Fields& f, StreamTicks& m) {
  LayRequest(f, m);
  f.Code(m.code);
  f.Int(m.firstTick, 4);
  LayFlag(f, m.ended);
  LayRuns(f, m.runs);
}
template <typename Fields>
void Lay(Fields& f, StreamHeld& m) {
  f.Code(m.code);
  f.Int(m.ticks, 4);
}
template <typename Fields>
void Lay(Fields& f, WatchRoom& m) {
  LayRequest(f, m);
  f.Code(m.code);
  LayFlag(f, m.terms);
  f.Int(m.fromTick, 4);
}
template <typename Fields>
void Lay(Fields& f, WatchTerms& m) { LayTerms(f, m); }
template <typename Fields>
void Lay(Fields& f, WatchTicks& m) {
  f.Code(m.code);
  f.Int(m.firstTick, 4);
  f.Int(m.heldTicks, 4);
  LayFlag(f, m.ended);
  LayRuns(f, m.runs);
}
template <typename Fields>
void Lay(Fields& f, PublicRoom& m) {
  auto stage = static_cast<std::uint8_t>(m.stage);
  f.Code(m.code);
  f.Name(m.name);
  f.Int(stage, 1);
  f.Require(stage <= static_cast<std::uint8_t>(RoomStage::Playing));
  m.stage = static_cast<RoomStage>(stage);
  f.Int(m.hostScore, 1);
  f.Int(m.joinerScore, 1);
  f.Int(m.playedSeconds, 4);
}
template <typename Fields>
void Lay(Fields& f, ReportRoom& m) {
  LayRequest(f, m);
  Lay(f, m.room);
}
template <typename Fields>
void Lay(Fields& f, ListRooms& m) {
  f.Fixed(m.cookie);
  f.Int(m.page, 2);
}
template <typename Fields>
void Lay(Fields& f, RoomList& m) {
  f.Int(m.page, 2);
  f.Int(m.pages, 2);
  auto count = static_cast<std::uint8_t>(std::min(m.rooms.size(), kPublicRoomsPerPage));
  f.Int(count, 1);
  f.Require(count <= kPublicRoomsPerPage);
  m.rooms.resize(std::min<std::size_t>(count, kPublicRoomsPerPage));
  for (PublicRoom& room : m.rooms) Lay(f, room);
}

template <std::size_t I = 0>
bool DecodeAs(std::size_t type, Reader& reader, LobbyMessage& out) {
  if constexpr (I < std::variant_size_v<LobbyMessage>) {
    if (type != I) return DecodeAs<I + 1>(type, reader, out);
    std::variant_alternative_t<I, LobbyMessage> message;
    Lay(reader, message);
    if (!reader.End()) return false;
    out = std::move(message);
    return true;
  } else {
    return false;
  }
}

}  // namespace

std::string EncodeLobby(const LobbyMessage& message) {
  Writer writer(message.index());
  std::visit([&writer](auto m) { Lay(writer, m); }, message);
  return writer.Take();
}

bool DecodeLobby(std::string_view bytes, LobbyMessage& out) {
  if (bytes.size() < kHeaderBytes || bytes.size() > kMaxLobbyDatagram) return false;
  if (bytes.substr(0, kLobbyMagic.size()) != kLobbyMagic) return false;
  if (static_cast<std::uint8_t>(bytes[4]) != kLobbyProtocolVersion) return false;
  Reader reader(bytes, kHeaderBytes);
  return DecodeAs(static_cast<std::uint8_t>(bytes[5]), reader, out);
}

std::optional<LobbyCookie> CookieOf(const LobbyMessage& message) {
  return std::visit(
      [](const auto& m) -> std::optional<LobbyCookie> {
        if constexpr (requires { m.secret; } || std::is_same_v<std::decay_t<decltype(m)>, ListRooms>) {
          return m.cookie;
        } else {
          return std::nullopt;
        }
      },
      message);
}

std::string SanitisedRoomName(std::string_view name) {
  std::string kept;
  for (char byte : name) {
    const auto u = static_cast<unsigned char>(byte);
    if (u >= 0x80) continue;  // not ASCII: a byte of something the list cannot show
    const char c = u < 0x20 || u == 0x7F ? ' ' : byte;  // a control is at most a space
    if (c == ' ' && (kept.empty() || kept.back() == ' ')) continue;
    if (kept.size() == kMaxRoomName) break;
    kept.push_back(c);
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return kept;
}

std::string RefusalText(const LobbyRefusal& refusal) {
  const std::string code = ShowRoomCode(refusal.code);
  switch (refusal.reason) {
    case LobbyRefusalReason::NoRoom: return "No room has the code " + code;
    case LobbyRefusalReason::RoomTaken: return "Someone else has already joined room " + code;
    case LobbyRefusalReason::HostLeft: return "The host of room " + code + " has left";
    case LobbyRefusalReason::TooManyRequests: return "The lobby is refusing this address for a while: too many requests";
    case LobbyRefusalReason::LobbyFull: return "The lobby is full: try again later";
    case LobbyRefusalReason::StaleCookie: return "The lobby did not recognise this game's greeting";
    case LobbyRefusalReason::StoreDown: return "The lobby cannot open or join rooms just now: try again in a minute";
    case LobbyRefusalReason::NotBegun: return "The match in room " + code + " has not begun";
    case LobbyRefusalReason::RoomWatched: return "Room " + code + " has all the spectators it takes";
    case LobbyRefusalReason::WatchersFull: return "The lobby has all the spectators it takes: try again later";
    case LobbyRefusalReason::StreamsDown:
      return "The lobby cannot reach the match in room " + code + " just now: try again in a minute";
  }
  return "The lobby refused";
}

}  // namespace net
