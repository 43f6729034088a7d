// Reads a fixed layout from the front of some bytes: each take moves on, and the first that runs past
// the end fails it and every later one, so a decoder checks once, at the end.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/little_endian.h"

class ByteCursor {
 public:
  explicit ByteCursor(std::string_view bytes, std::size_t at = 0) : bytes_(bytes), at_(at) {}

  // The next n bytes; empty once the cursor has failed.
  std::string_view Take(std::size_t n) {
    if (!ok_ || bytes_.size() - at_ < n) {
      ok_ = false;
      return {};
    }
    const std::string_view taken = bytes_.substr(at_, n);
    at_ += n;
    return taken;
  }
  std::uint64_t TakeLittleEndian(std::size_t n) { return ReadLittleEndian(Take(n)); }
  void Require(bool condition) { ok_ = ok_ && condition; }
  bool Ok() const { return ok_; }
  // Every take held and nothing is left over.
  bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_;
  bool ok_ = true;
};
