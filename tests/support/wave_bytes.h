// WAV files built byte by byte, for tests that need headers no encoder would write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wave_bytes {

using Bytes = std::vector<std::uint8_t>;

struct Chunk {
  std::string tag;
  Bytes body;
  std::optional<std::uint32_t> claimedLength;  // what the header says, when it is not the body's size
};

inline void AppendLe(Bytes& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void AppendTag(Bytes& out, const std::string& tag) { out.insert(out.end(), tag.begin(), tag.end()); }

// The 16 bytes of a plain 'fmt ' chunk.
inline Bytes Format(std::uint16_t coding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  const std::uint32_t blockAlign = channels * ((bits + 7u) / 8u);
  Bytes out;
  AppendLe(out, coding, 2);
  AppendLe(out, channels, 2);
  AppendLe(out, rate, 4);
  AppendLe(out, rate * blockAlign, 4);
  AppendLe(out, blockAlign, 2);
  AppendLe(out, bits, 2);
  return out;
}

// A WAVE_FORMAT_EXTENSIBLE 'fmt ' chunk whose sub-format GUID names subCoding.
inline Bytes ExtensibleFormat(std::uint16_t subCoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  Bytes out = Format(0xFFFE, channels, rate, bits);
  AppendLe(out, 22, 2);    // extension size
  AppendLe(out, bits, 2);  // valid bits
  AppendLe(out, 3, 4);     // channel mask: front left and right
  AppendLe(out, subCoding, 2);
  const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  out.insert(out.end(), guidTail, guidTail + 14);
  return out;
}

inline Bytes Riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE") {
  Bytes body;
  AppendTag(body, form);
  for (const Chunk& chunk : chunks) {
    AppendTag(body, chunk.tag);
    AppendLe(body, chunk.claimedLength.value_or(static_cast<std::uint32_t>(chunk.body.size())), 4);
    body.insert(body.end(), chunk.body.begin(), chunk.body.end());
    if (chunk.body.size() % 2 != 0) body.push_back(0);
  }
  Bytes out;
  AppendTag(out, "RIFF");
  AppendLe(out, body.size(), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A WAV of dataBytes bytes of quiet samples in that format.
inline Bytes Wave(std::uint16_t coding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                  std::size_t dataBytes) {
  return Riff({{"fmt ", Format(coding, channels, rate, bits), {}}, {"data", Bytes(dataBytes, bits == 8 ? 0x80 : 0), {}}});
}

}  // namespace wave_bytes
