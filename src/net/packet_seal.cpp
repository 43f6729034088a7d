#include "net/packet_seal.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>

namespace net {
namespace {

static_assert(PacketSeal::kTagBytes == crypto_auth_BYTES);
static_assert(sizeof(MatchKey) == crypto_kdf_KEYBYTES);
static_assert(crypto_auth_KEYBYTES == 32);

// The subkey of each direction: the host's datagrams go under one, the joiner's under the other.
constexpr char kContext[crypto_kdf_CONTEXTBYTES] = {'G', 'B', 'S', 'E', 'A', 'L', '0', '1'};
constexpr std::uint64_t kFromHost = 1;
constexpr std::uint64_t kFromJoiner = 2;

void DeriveKey(std::array<std::uint8_t, 32>& out, const MatchKey& key, Side from) {
  crypto_kdf_derive_from_key(out.data(), out.size(), from == Side::Host ? kFromHost : kFromJoiner, kContext,
                             key.data());
}

void PutCounter(char* at, std::uint64_t counter) {
  for (std::size_t i = 0; i < PacketSeal::kCounterBytes; ++i) at[i] = static_cast<char>(counter >> (8 * i));
}

std::uint64_t GetCounter(const char* at) {
  std::uint64_t counter = 0;
  for (std::size_t i = 0; i < PacketSeal::kCounterBytes; ++i)
    counter |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  return counter;
}

const unsigned char* Bytes(const char* at) { return reinterpret_cast<const unsigned char*>(at); }

}  // namespace

PacketSeal::PacketSeal(const MatchKey& key, Side side) {
  // Without its random source and checks libsodium cannot seal anything safely: nothing to go on with.
  if (sodium_init() < 0) std::abort();
  DeriveKey(sendKey_, key, side);
  DeriveKey(receiveKey_, key, OtherSide(side));
}

PacketSeal::~PacketSeal() {
  sodium_memzero(sendKey_.data(), sendKey_.size());
  sodium_memzero(receiveKey_.data(), receiveKey_.size());
}

std::string PacketSeal::Seal(std::string_view datagram) {
  std::string sealed(kCounterBytes + datagram.size() + kTagBytes, '\0');
  PutCounter(sealed.data(), nextCounter_++);
  if (!datagram.empty()) std::memcpy(sealed.data() + kCounterBytes, datagram.data(), datagram.size());
  const std::size_t signedBytes = kCounterBytes + datagram.size();
  crypto_auth(reinterpret_cast<unsigned char*>(sealed.data() + signedBytes), Bytes(sealed.data()), signedBytes,
              sendKey_.data());
  return sealed;
}

bool PacketSeal::Open(std::string_view sealed, std::string& out) {
  if (sealed.size() < kOverhead) {
    ++refused_.tooShort;
    return false;
  }
  const std::size_t signedBytes = sealed.size() - kTagBytes;
  if (crypto_auth_verify(Bytes(sealed.data() + signedBytes), Bytes(sealed.data()), signedBytes,
                         receiveKey_.data()) != 0) {
    ++refused_.forged;
    return false;
  }
  // Only a datagram whose tag holds moves the window, so forged counters cannot push real ones out.
  if (!Admit(GetCounter(sealed.data()))) return false;
  out.assign(sealed.substr(kCounterBytes, signedBytes - kCounterBytes));
  return true;
}

bool PacketSeal::Admit(std::uint64_t counter) {
  const auto bit = [](std::uint64_t c) { return std::uint64_t{1} << (c % 64); };
  const auto word = [this](std::uint64_t c) -> std::uint64_t& { return seen_[(c % kReplayWindow) / 64]; };
  if (openedAny_ && counter <= newest_) {
    if (newest_ - counter >= kReplayWindow) {
      ++refused_.tooOld;
      return false;
    }
    if (word(counter) & bit(counter)) {
      ++refused_.replayed;
      return false;
    }
    word(counter) |= bit(counter);
    return true;
  }
  // A newer counter: the slots it skips, and its own, now stand for counters not yet seen.
  if (!openedAny_ || counter - newest_ >= kReplayWindow) {
    seen_.fill(0);
  } else {
    for (std::uint64_t c = newest_ + 1; c != counter; ++c) word(c) &= ~bit(c);
  }
  openedAny_ = true;
  newest_ = counter;
  word(counter) |= bit(counter);
  return true;
}

}  // namespace net
