// The replay layout, written and read field by field:
//   "GBREPLAY", u16 format version, string game version, u64 seed,
//   u16 count and strings of the settings, u32 tick count,
//   runs until every tick is covered: varint length, u16 record bits, one byte per panel action,
//   u32 hash count (one per 40 ticks), u64 hashes; nothing after.
// Strings are a u16 length and the bytes. Integers are little-endian.
// A recording written as it goes has the tick count kUnfinished and, in place of the runs and the
// hashes, blocks of 40 ticks to the end of the file: their runs, then the u64 hash after them. It is
// replaced by the layout above once the match ends, so only a game that never ended leaves one.
#include "replay/replay_file.h"

#include "base/check.h"
#include "base/little_endian.h"
#include "base/regular_file.h"
#include "replay/replay_writer.h"

namespace replay {
namespace {

constexpr std::string_view kMagic = "GBREPLAY";
// Limits that no real replay reaches, so a damaged count cannot ask for memory without end.
constexpr std::uint32_t kMaxTicks = 1u << 22;  // some 29 hours of play
constexpr std::size_t kMaxSettings = 256;
constexpr std::size_t kMaxText = 256;
constexpr std::size_t kMaxFileBytes = 64u << 20;
// The tick count of a recording still being written (or cut): far above kMaxTicks.
constexpr std::uint32_t kUnfinished = 0xFFFFFFFFu;

// Record bits: the players' five commands each, the failed read, the number of panel actions.
constexpr std::uint16_t kKeyboardFailedBit = 1u << 10;
// Five bits for each player fill bits 0 to 9 and the failed read takes bit 10, so the count has
// bits 11 to 14 and bit 15 stays zero. Two actions and nothing else give 2 << 11 = 0x1000.
constexpr int kActionCountShift = 11;
constexpr std::uint16_t kUnusedBits = 0x8000;

class Writer {
 public:
  void Bytes(std::string_view b) { out_.append(b); }
  void Uint(std::uint64_t v, int bytes) { AppendLittleEndian(out_, v, bytes); }
  void Varint(std::uint32_t v) {
    while (v >= 0x80u) {
      out_.push_back(static_cast<char>((v & 0x7Fu) | 0x80u));
      v >>= 7;
    }
    out_.push_back(static_cast<char>(v));
  }
  void Text(const std::string& s) {
    Uint(s.size(), 2);
    Bytes(s);
  }
  void Header(const Replay& r) {
    Bytes(kMagic);
    Uint(kFormatVersion, 2);
    Text(r.gameVersion);
    Uint(r.seed, 8);
    Uint(r.settings.size(), 2);
    for (const std::string& s : r.settings) Text(s);
  }
  // Each record once with the length of its run of equal ones.
  void Runs(const TickCommands* first, std::size_t count) {
    for (std::size_t i = 0; i < count;) {
      std::size_t run = 1;
      while (i + run < count && first[i + run] == first[i]) ++run;
      Varint(static_cast<std::uint32_t>(run));
      Record(first[i]);
      i += run;
    }
  }
  void Record(const TickCommands& c) {
    const std::uint16_t bits = static_cast<std::uint16_t>(
        CommandBits(c.players[0]) | CommandBits(c.players[1]) << kCommandBits |
        (c.keyboardFailed ? kKeyboardFailedBit : 0) | c.panel.count << kActionCountShift);
    Uint(bits, 2);
    for (PanelAction a : c.panel) Uint(static_cast<std::uint8_t>(a), 1);
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

class Reader {
 public:
  // Only a view is kept: the caller's bytes must outlive the Reader and the views that Bytes
  // returns.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool Bytes(std::size_t n, std::string_view& out) {
    GB_CHECK(at_ <= bytes_.size(), "the reader went past the end of the file");
    if (bytes_.size() - at_ < n) {
      ranOut_ = true;
      return false;
    }
    out = bytes_.substr(at_, n);
    at_ += n;
    return true;
  }
  bool Uint(int bytes, std::uint64_t& v) {
    std::string_view b;
    if (!Bytes(static_cast<std::size_t>(bytes), b)) return false;
    v = ReadLittleEndian(b);
    return true;
  }
  bool Varint(std::uint32_t& v) {
    v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      std::uint64_t byte = 0;
      if (!Uint(1, byte)) return false;
      v |= static_cast<std::uint32_t>(byte & 0x7Fu) << shift;
      if ((byte & 0x80u) == 0) return true;
    }
    return false;
  }
  bool Text(std::string& s) {
    std::uint64_t n = 0;
    std::string_view b;
    if (!Uint(2, n) || n > kMaxText || !Bytes(n, b)) return false;
    s.assign(b);
    return true;
  }
  bool Record(TickCommands& c) {
    std::uint64_t bits = 0;
    if (!Uint(2, bits) || (bits & kUnusedBits) != 0) return false;
    c = TickCommands{};
    c.players[0] = CommandsFromBits(static_cast<unsigned>(bits));
    c.players[1] = CommandsFromBits(static_cast<unsigned>(bits >> kCommandBits));
    c.keyboardFailed = (bits & kKeyboardFailedBit) != 0;
    const auto actions = static_cast<int>(bits >> kActionCountShift);
    if (actions > PanelActions::kMax) return false;
    for (int i = 0; i < actions; ++i) {
      std::uint64_t a = 0;
      if (!Uint(1, a) || a > static_cast<std::uint64_t>(PanelAction::Sound)) return false;
      c.panel.Add(static_cast<PanelAction>(a));
    }
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }
  // Whether a read failed for want of bytes rather than on a wrong value.
  bool RanOut() const { return ranOut_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ranOut_ = false;
};

bool Fail(std::string& error, const std::string& what) {
  error = what;
  return false;
}

bool ReadRuns(Reader& in, std::uint32_t count, std::vector<TickCommands>& ticks) {
  ticks.clear();
  ticks.reserve(count);
  while (ticks.size() < count) {
    std::uint32_t run = 0;
    TickCommands record;
    if (!in.Varint(run) || run == 0 || run > count - ticks.size() || !in.Record(record)) return false;
    ticks.insert(ticks.end(), run, record);
  }
  GB_CHECK(ticks.size() == count, "the runs read cover other than the ticks the file counts");
  return true;
}

// Blocks to the end of the file; one the file ends inside is where the recording was cut.
bool ReadBlocks(Reader& in, Replay& r, std::string& error) {
  while (!in.AtEnd() && r.ticks.size() < kMaxTicks) {
    std::vector<TickCommands> block;
    std::uint64_t hash = 0;
    if (!ReadRuns(in, kHashInterval, block) || !in.Uint(8, hash)) {
      if (in.RanOut()) break;
      return Fail(error, "the file is damaged in its commands after tick " + std::to_string(r.ticks.size()));
    }
    r.ticks.insert(r.ticks.end(), block.begin(), block.end());
    r.hashes.push_back(hash);
  }
  if (r.hashes.empty()) {
    return Fail(error, "the recording was cut short before its first " + std::to_string(kHashInterval) +
                           " ticks were written: there is nothing to play");
  }
  GB_CHECK(r.ticks.size() == r.hashes.size() * kHashInterval,
           "a cut recording's ticks are not whole blocks of its hashes");
  r.cut = true;
  return true;
}

}  // namespace

std::string EncodeUnfinishedHeader(const Replay& header) {
  Writer out;
  out.Header(header);
  out.Uint(kUnfinished, 4);
  return out.Take();
}

std::string EncodeBlock(const TickCommands* first, std::uint64_t hash) {
  Writer out;
  out.Runs(first, kHashInterval);
  out.Uint(hash, 8);
  return out.Take();
}

std::string DescribeCut(const Replay& replay) {
  return "cut short after tick " + std::to_string(static_cast<int>(replay.ticks.size()) - 1) +
         " (the game recording it did not end): it plays up to there";
}

std::string Encode(const Replay& r) {
  Writer out;
  out.Header(r);
  out.Uint(r.ticks.size(), 4);
  out.Runs(r.ticks.data(), r.ticks.size());
  out.Uint(r.hashes.size(), 4);
  for (std::uint64_t h : r.hashes) out.Uint(h, 8);
  return out.Take();
}

bool Decode(std::string_view bytes, Replay& out, std::string& error) {
  if (bytes.empty()) return Fail(error, "the file is empty");
  Reader in(bytes);
  std::string_view magic;
  if (!in.Bytes(kMagic.size(), magic) || magic != kMagic) return Fail(error, "not a Gridbrawl replay");
  std::uint64_t version = 0;
  if (!in.Uint(2, version)) return Fail(error, "the file is cut short");
  if (version != kFormatVersion) {
    return Fail(error, "replay format " + std::to_string(version) + ", but this game reads format " +
                           std::to_string(kFormatVersion));
  }
  Replay r;
  std::uint64_t settings = 0;
  if (!in.Text(r.gameVersion) || !in.Uint(8, r.seed) || !in.Uint(2, settings) || settings > kMaxSettings) {
    return Fail(error, "the file is damaged or cut short in its header");
  }
  r.settings.resize(settings);
  for (std::string& s : r.settings) {
    if (!in.Text(s)) return Fail(error, "the file is damaged or cut short in its settings");
  }
  std::uint64_t ticks = 0;
  if (!in.Uint(4, ticks)) return Fail(error, "the file is damaged or cut short in its commands");
  if (ticks == kUnfinished) {
    if (!ReadBlocks(in, r, error)) return false;
    out = std::move(r);
    return true;
  }
  if (ticks > kMaxTicks || !ReadRuns(in, static_cast<std::uint32_t>(ticks), r.ticks)) {
    return Fail(error, "the file is damaged or cut short in its commands");
  }
  std::uint64_t hashes = 0;
  if (!in.Uint(4, hashes) || hashes != ticks / kHashInterval) {
    return Fail(error, "the file is damaged or cut short in its hashes");
  }
  r.hashes.resize(hashes);
  for (std::uint64_t& h : r.hashes) {
    if (!in.Uint(8, h)) return Fail(error, "the file is damaged or cut short in its hashes");
  }
  if (!in.AtEnd()) return Fail(error, "the file is damaged: bytes follow its end");
  GB_CHECK(r.ticks.size() == ticks && r.hashes.size() == r.ticks.size() / kHashInterval,
           "a replay read with other counts than its file gives");
  out = std::move(r);
  return true;
}

bool WriteFile(const std::string& path, const Replay& replay, std::string& error) {
  return ReplaceFile(path, Encode(replay), error);
}

bool ReadFile(const std::string& path, Replay& out, std::string& error) {
  std::vector<std::uint8_t> bytes;
  std::string problem;
  if (!ReadRegularFile(path, kMaxFileBytes, bytes, problem)) return Fail(error, problem);
  if (!Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out, problem)) {
    return Fail(error, "'" + path + "' is refused: " + problem);
  }
  return true;
}

}  // namespace replay
