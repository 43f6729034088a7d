// The messages' layout, field by field. Every message starts with "GB", the protocol version and its
// type; integers are little-endian, texts a u8 length and the bytes, and nothing may follow the end.
//   Hello     u16 replay format, text game version, u64 rejoin token
//   Welcome   u32 session, u16 replay format, text game version, u64 seed, u32 match ticks,
//             u8 count and texts of the settings, u64 rejoin token, u32 resume ticks
//   Refuse    long text reason (a u16 length and the bytes)
//   Commands  u32 session, u32 tick, i16 advantage, u32 received, u32 sent ms, u32 echo ms,
//             u16 echo age ms, u32 first tick, u8 count and u8 records (5 key bits, 3 bits presses),
//             u32 hashes checked, u32 first hash tick, u8 count and u64 hashes
//   Presses   u32 session, u32 tick, u8 count and u8 actions (0 Pause, 1 Restart)
//   Leave     u32 session
//   Desync    u32 session, u32 tick
//   Finished  u32 session, u32 ticks
//   Ready     u32 session, u8 input delay (0 to 4), u16 round trip ms
//   History   u32 session, u32 first tick, u8 count and records: u8 player 1 key bits, u8 player 2 key
//             bits, u8 count and u8 actions (0 Pause, 1 Restart)
#include "net/packet.h"

#include <type_traits>

#include "base/little_endian.h"

namespace net {
namespace {

constexpr char kMagic[2] = {'G', 'B'};
constexpr std::uint8_t kPause = 0;
constexpr std::uint8_t kRestart = 1;
constexpr std::uint8_t kMaxReadyInputDelay = 4;  // as the rollback's own limit

// Appends fields; the message types are numbered by their place in Message.
class PacketWriter {
 public:
  explicit PacketWriter(std::size_t type) {
    bytes_.append(kMagic, sizeof kMagic);
    U(kProtocolVersion, 1);
    U(type, 1);
  }
  PacketWriter& U(std::uint64_t v, int size) {
    AppendLittleEndian(bytes_, v, size);
    return *this;
  }
  PacketWriter& Text(const std::string& s, std::size_t max = kMaxText) {
    const std::size_t n = s.size() < max ? s.size() : max;
    U(n, max > 0xFF ? 2 : 1);
    bytes_.append(s, 0, n);
    return *this;
  }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads fields; the first short or bad field makes every later read fail too, so a decoder checks once.
class PacketReader {
 public:
  explicit PacketReader(std::string_view bytes) : bytes_(bytes) {}

  template <typename T>
  PacketReader& U(T& v) {
    static_assert(std::is_integral_v<T>);
    constexpr std::size_t size = sizeof(T);
    if (!ok_ || bytes_.size() - at_ < size) return Fail();
    v = static_cast<T>(ReadLittleEndian(bytes_.substr(at_, size)));
    at_ += size;
    return *this;
  }
  PacketReader& Text(std::string& s, std::size_t max = kMaxText) {
    std::size_t n = 0;
    if (max > 0xFF) {
      std::uint16_t n16 = 0;
      U(n16);
      n = n16;
    } else {
      std::uint8_t n8 = 0;
      U(n8);
      n = n8;
    }
    if (!ok_ || n > max || bytes_.size() - at_ < n) return Fail();
    s.assign(bytes_.substr(at_, n));
    at_ += n;
    return *this;
  }
  // A count that must not pass max.
  PacketReader& Count(std::size_t& n, std::size_t max) {
    std::uint8_t c = 0;
    U(c);
    if (c > max) return Fail();
    n = c;
    return *this;
  }
  PacketReader& Fail() {
    ok_ = false;
    return *this;
  }
  bool Ok() const { return ok_; }
  bool Done() const { return ok_ && at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::uint8_t ActionCode(PanelAction a) { return a == PanelAction::Pause ? kPause : kRestart; }

void WriteActions(PacketWriter& w, const PanelActions& actions) {
  w.U(actions.count, 1);
  for (PanelAction a : actions) w.U(ActionCode(a), 1);
}

void Write(PacketWriter& w, const Hello& m) { w.U(m.replayFormat, 2).Text(m.gameVersion).U(m.rejoinToken, 8); }

void Write(PacketWriter& w, const Welcome& m) {
  w.U(m.session, 4).U(m.replayFormat, 2).Text(m.gameVersion).U(m.seed, 8).U(m.matchTicks, 4);
  const std::size_t n = m.settings.size() < kMaxSettings ? m.settings.size() : kMaxSettings;
  w.U(n, 1);
  for (std::size_t i = 0; i < n; ++i) w.Text(m.settings[i]);
  w.U(m.rejoinToken, 8).U(m.resumeTicks, 4);
}

void Write(PacketWriter& w, const Refuse& m) { w.Text(m.reason, kMaxReasonText); }

void Write(PacketWriter& w, const Commands& m) {
  w.U(m.session, 4).U(m.tick, 4).U(static_cast<std::uint16_t>(m.advantage), 2).U(m.received, 4);
  w.U(m.sentMs, 4).U(m.echoMs, 4).U(m.echoAgeMs, 2).U(m.firstTick, 4);
  const std::size_t records = m.records.size() < kMaxRecordsPerPacket ? m.records.size() : kMaxRecordsPerPacket;
  w.U(records, 1);
  for (std::size_t i = 0; i < records; ++i) {
    w.U(CommandBits(m.records[i].keys) | static_cast<unsigned>(m.records[i].presses) << kCommandBits, 1);
  }
  w.U(m.hashesChecked, 4).U(m.firstHashTick, 4);
  const std::size_t hashes = m.hashes.size() < kMaxHashesPerPacket ? m.hashes.size() : kMaxHashesPerPacket;
  w.U(hashes, 1);
  for (std::size_t i = 0; i < hashes; ++i) w.U(m.hashes[i], 8);
}

void Write(PacketWriter& w, const Presses& m) {
  w.U(m.session, 4).U(m.tick, 4);
  WriteActions(w, m.actions);
}

void Write(PacketWriter& w, const Leave& m) { w.U(m.session, 4); }
void Write(PacketWriter& w, const Desync& m) { w.U(m.session, 4).U(m.tick, 4); }
void Write(PacketWriter& w, const Finished& m) { w.U(m.session, 4).U(m.ticks, 4); }
void Write(PacketWriter& w, const Ready& m) { w.U(m.session, 4).U(m.inputDelay, 1).U(m.roundTripMs, 2); }

void Write(PacketWriter& w, const History& m) {
  const std::size_t n = m.records.size() < kMaxHistoryTicks ? m.records.size() : kMaxHistoryTicks;
  w.U(m.session, 4).U(m.firstTick, 4).U(n, 1);
  for (std::size_t i = 0; i < n; ++i) {
    w.U(CommandBits(m.records[i].players[0]), 1).U(CommandBits(m.records[i].players[1]), 1);
    WriteActions(w, m.records[i].panel);
  }
}

// Pause and Restart, from least to max of them.
void ReadActions(PacketReader& r, PanelActions& actions, std::size_t least, std::size_t max) {
  std::size_t n = 0;
  r.Count(n, max);
  if (r.Ok() && n < least) r.Fail();
  actions = PanelActions{};
  for (std::size_t i = 0; i < n && r.Ok(); ++i) {
    std::uint8_t code = 0;
    r.U(code);
    if (code > kRestart) r.Fail();
    actions.Add(code == kPause ? PanelAction::Pause : PanelAction::Restart);
  }
}

// Key bits of one player: nothing above the bits the keys take.
void ReadKeys(PacketReader& r, PlayerCommands& keys) {
  std::uint8_t bits = 0;
  r.U(bits);
  if (bits >> kCommandBits != 0) r.Fail();
  keys = CommandsFromBits(bits);
}

bool Read(PacketReader& r, Hello& m) { return r.U(m.replayFormat).Text(m.gameVersion).U(m.rejoinToken).Ok(); }

bool Read(PacketReader& r, Welcome& m) {
  std::size_t n = 0;
  r.U(m.session).U(m.replayFormat).Text(m.gameVersion).U(m.seed).U(m.matchTicks).Count(n, kMaxSettings);
  m.settings.resize(r.Ok() ? n : 0);
  for (std::string& s : m.settings) r.Text(s);
  return r.U(m.rejoinToken).U(m.resumeTicks).Ok();
}

bool Read(PacketReader& r, Refuse& m) { return r.Text(m.reason, kMaxReasonText).Ok(); }

bool Read(PacketReader& r, Commands& m) {
  std::uint16_t advantage = 0;
  std::size_t records = 0;
  r.U(m.session).U(m.tick).U(advantage).U(m.received).U(m.sentMs).U(m.echoMs).U(m.echoAgeMs).U(m.firstTick);
  r.Count(records, kMaxRecordsPerPacket);
  m.advantage = static_cast<std::int16_t>(advantage);
  m.records.resize(r.Ok() ? records : 0);
  for (Commands::Record& record : m.records) {
    std::uint8_t bits = 0;
    r.U(bits);
    record.keys = CommandsFromBits(bits);
    record.presses = static_cast<std::uint8_t>(bits >> kCommandBits);
    if (record.presses > SideInput::kMaxActions) r.Fail();
  }
  std::size_t hashes = 0;
  r.U(m.hashesChecked).U(m.firstHashTick).Count(hashes, kMaxHashesPerPacket);
  m.hashes.resize(r.Ok() ? hashes : 0);
  for (std::uint64_t& h : m.hashes) r.U(h);
  return r.Ok();
}

bool Read(PacketReader& r, Presses& m) {
  r.U(m.session).U(m.tick);
  ReadActions(r, m.actions, 1, SideInput::kMaxActions);
  return r.Ok();
}

bool Read(PacketReader& r, Leave& m) { return r.U(m.session).Ok(); }
bool Read(PacketReader& r, Desync& m) { return r.U(m.session).U(m.tick).Ok(); }
bool Read(PacketReader& r, Finished& m) { return r.U(m.session).U(m.ticks).Ok(); }
bool Read(PacketReader& r, Ready& m) {
  r.U(m.session).U(m.inputDelay).U(m.roundTripMs);
  if (r.Ok() && m.inputDelay > kMaxReadyInputDelay) r.Fail();
  return r.Ok();
}

bool Read(PacketReader& r, History& m) {
  std::size_t n = 0;
  r.U(m.session).U(m.firstTick).Count(n, kMaxHistoryTicks);
  m.records.resize(r.Ok() ? n : 0);
  for (TickCommands& record : m.records) {
    ReadKeys(r, record.players[0]);
    ReadKeys(r, record.players[1]);
    ReadActions(r, record.panel, 0, 2 * SideInput::kMaxActions);
  }
  return r.Ok();
}

template <std::size_t I = 0>
bool ReadAlternative(std::size_t type, PacketReader& r, Message& out) {
  if constexpr (I < std::variant_size_v<Message>) {
    if (type != I + 1) return ReadAlternative<I + 1>(type, r, out);
    std::variant_alternative_t<I, Message> m;
    if (!Read(r, m) || !r.Done()) return false;
    out = std::move(m);
    return true;
  } else {
    return false;
  }
}

}  // namespace

std::string Encode(const Message& message) {
  return std::visit(
      [&](const auto& m) {
        PacketWriter w(message.index() + 1);
        Write(w, m);
        return w.Take();
      },
      message);
}

bool Decode(std::string_view bytes, Message& out) {
  if (bytes.size() < 4 || bytes.size() > kMaxPacketBytes) return false;
  if (bytes[0] != kMagic[0] || bytes[1] != kMagic[1]) return false;
  if (static_cast<std::uint8_t>(bytes[2]) != kProtocolVersion) return false;
  PacketReader r(bytes.substr(4));
  return ReadAlternative(static_cast<std::uint8_t>(bytes[3]), r, out);
}

std::vector<History> HistoryMessages(std::uint32_t session, const std::vector<TickCommands>& records) {
  constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 1;
  std::vector<History> out;
  std::size_t bytes = kMaxPacketBytes;
  for (std::size_t tick = 0; tick < records.size(); ++tick) {
    const std::size_t size = 3 + records[tick].panel.count;
    if (bytes + size > kMaxPacketBytes || out.back().records.size() == kMaxHistoryTicks) {
      out.push_back(History{session, static_cast<std::uint32_t>(tick), {}});
      bytes = kHeaderBytes;
    }
    out.back().records.push_back(records[tick]);
    bytes += size;
  }
  return out;
}

bool PeekProtocolVersion(std::string_view bytes, int& version) {
  if (bytes.size() < 4 || bytes[0] != kMagic[0] || bytes[1] != kMagic[1]) return false;
  version = static_cast<std::uint8_t>(bytes[2]);
  return true;
}

std::uint32_t SessionOf(const Message& message) {
  return std::visit(
      [](const auto& m) -> std::uint32_t {
        if constexpr (requires { m.session; }) {
          return m.session;
        } else {
          return 0;
        }
      },
      message);
}

}  // namespace net
