// Integers as little-endian bytes, for the files and packets whose layout is fixed on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends the low `bytes` bytes of v, lowest first.
inline void AppendLittleEndian(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

// The value of up to eight bytes, lowest first.
inline std::uint64_t ReadLittleEndian(std::string_view bytes) {
  std::uint64_t v = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes[i]);
  return v;
}
