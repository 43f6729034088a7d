// Seals the datagrams between the two players with their match's key and opens the other's: a counter
// and a MAC on each, so nobody on the path can forge, replay or reflect one.
//
// A sealed datagram is the sender's 64-bit counter (little-endian), the bytes, and a 32-byte
// HMAC-SHA-512-256 tag over both. Each direction has its own key, derived from the match's, so a
// datagram sent back at its sender fails its tag there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/lobby_message.h"
#include "net/side_input.h"

namespace net {

// What was refused, by why.
struct SealRefusals {
  std::uint64_t tooShort = 0;  // shorter than a counter and a tag
  std::uint64_t forged = 0;    // the tag does not match: damaged, foreign, or reflected
  std::uint64_t replayed = 0;  // a counter already opened
  std::uint64_t tooOld = 0;    // a counter older than the replay window reaches

  std::uint64_t Total() const { return tooShort + forged + replayed + tooOld; }
};

class PacketSeal {
 public:
  static constexpr std::size_t kCounterBytes = 8;
  static constexpr std::size_t kTagBytes = 32;
  static constexpr std::size_t kOverhead = kCounterBytes + kTagBytes;
  // How far behind the newest counter opened a datagram may come, reordered, and still be opened.
  static constexpr std::uint64_t kReplayWindow = 1024;

  // side is this machine's: it seals with its own direction's key and opens with the other's.
  PacketSeal(const MatchKey& key, Side side);
  ~PacketSeal();
  PacketSeal(const PacketSeal&) = delete;
  PacketSeal& operator=(const PacketSeal&) = delete;

  // The datagram sealed under the next counter.
  std::string Seal(std::string_view datagram);
  // The bytes of a sealed datagram from the other side into out, or false (and counted) when it is
  // too short, forged, or a counter seen before or too old.
  bool Open(std::string_view sealed, std::string& out);

  const SealRefusals& Refused() const { return refused_; }

 private:
  using Key = std::array<std::uint8_t, 32>;
  // Marks counter as opened, unless it was or is out of the window.
  bool Admit(std::uint64_t counter);

  Key sendKey_{};
  Key receiveKey_{};
  std::uint64_t nextCounter_ = 0;
  // The newest counter opened, and one bit a counter for the window behind it, by counter modulo the
  // window's size.
  bool openedAny_ = false;
  std::uint64_t newest_ = 0;
  std::array<std::uint64_t, kReplayWindow / 64> seen_{};
  SealRefusals refused_;
};

}  // namespace net
