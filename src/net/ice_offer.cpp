// The offer's layout: "GBIC", the version, the ufrag and the password (each a u8 length and the
// characters), a u8 count of candidates and each as u8 kind, foundation (u8 length and characters),
// u32 priority, u32 ip, u16 port. Nothing may follow the last.
#include "net/ice_offer.h"

#include "base/byte_cursor.h"
#include "base/little_endian.h"

namespace net {
namespace {

// Turns an offer into bytes and back, with the same bounds on texts and candidate count in both
// directions. Encoding checks each field before writing it, while decoding reads straight through
// a cursor and leaves the verdict to the end. Both build their result in a local and move it to
// the caller's only on success, so a refused offer leaves out untouched.
constexpr std::string_view kOfferMagic = "GBIC";
constexpr std::uint8_t kOfferVersion = 1;
constexpr std::uint8_t kLastKind = static_cast<std::uint8_t>(IceCandidateKind::Relayed);
// At most 44 bytes a candidate with a 32-character foundation, so the largest offer is 104 bytes
// of header, credentials and count plus 8 * 44, 456 in all. A new field must be added to these
// sums too.
constexpr std::size_t kMaxCandidateBytes = 1 + 1 + kMaxIceFoundation + 4 + 4 + 2;
static_assert(kOfferMagic.size() + 1 + 1 + kMaxIceUfrag + 1 + kMaxIcePassword + 1 +
                      kMaxIceCandidates * kMaxCandidateBytes <=
                  kMaxPeerBlob,
              "the largest offer must fit the lobby's hand-over");

// The length must fit one byte; EncodeIceOffer has checked every text by then, and the longest
// allowed is 64.
void AppendText(std::string& out, std::string_view text) {
  AppendLittleEndian(out, text.size(), 1);
  out.append(text);
}

// A bad length or character only marks the cursor as failed, and the text is returned all the
// same, so the caller must ask the cursor before using it.
std::string TakeText(ByteCursor& cursor, std::size_t minSize, std::size_t maxSize) {
  const std::string text(cursor.Take(cursor.TakeLittleEndian(1)));
  cursor.Require(IsIceText(text, minSize, maxSize));
  return text;
}

}  // namespace

bool IsIceText(std::string_view text, std::size_t minSize, std::size_t maxSize) {
  if (text.size() < minSize || text.size() > maxSize) return false;
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '+' && c != '/') return false;
  }
  return true;
}

bool EncodeIceOffer(const IceOffer& offer, std::string& out) {
  if (!IsIceText(offer.ufrag, kMinIceUfrag, kMaxIceUfrag) ||
      !IsIceText(offer.password, kMinIcePassword, kMaxIcePassword) || offer.candidates.size() > kMaxIceCandidates) {
    return false;
  }
  std::string bytes(kOfferMagic);
  AppendLittleEndian(bytes, kOfferVersion, 1);
  AppendText(bytes, offer.ufrag);
  AppendText(bytes, offer.password);
  AppendLittleEndian(bytes, offer.candidates.size(), 1);
  for (const IceCandidate& candidate : offer.candidates) {
    // Foundations are checked only as they are reached, when part of the offer is already in
    // bytes; out has not been touched yet.
    if (!IsIceText(candidate.foundation, 1, kMaxIceFoundation)) return false;
    AppendLittleEndian(bytes, static_cast<std::uint8_t>(candidate.kind), 1);
    AppendText(bytes, candidate.foundation);
    AppendLittleEndian(bytes, candidate.priority, 4);
    AppendLittleEndian(bytes, candidate.address.ip, 4);
    AppendLittleEndian(bytes, candidate.address.port, 2);
  }
  out = std::move(bytes);
  return true;
}

bool DecodeIceOffer(std::string_view bytes, IceOffer& out) {
  ByteCursor cursor(bytes);
  cursor.Require(cursor.Take(kOfferMagic.size()) == kOfferMagic && cursor.TakeLittleEndian(1) == kOfferVersion);
  IceOffer offer;
  offer.ufrag = TakeText(cursor, kMinIceUfrag, kMaxIceUfrag);
  offer.password = TakeText(cursor, kMinIcePassword, kMaxIcePassword);
  const std::uint64_t count = cursor.TakeLittleEndian(1);
  // Too high a count fails the cursor, so the loop below does not start and no more than 8
  // candidates are ever stored.
  cursor.Require(count <= kMaxIceCandidates);
  for (std::uint64_t i = 0; cursor.Ok() && i < count; ++i) {
    IceCandidate candidate;
    const std::uint64_t kind = cursor.TakeLittleEndian(1);
    cursor.Require(kind <= kLastKind);
    candidate.kind = static_cast<IceCandidateKind>(kind);
    candidate.foundation = TakeText(cursor, 1, kMaxIceFoundation);
    candidate.priority = static_cast<std::uint32_t>(cursor.TakeLittleEndian(4));
    candidate.address.ip = static_cast<std::uint32_t>(cursor.TakeLittleEndian(4));
    candidate.address.port = static_cast<std::uint16_t>(cursor.TakeLittleEndian(2));
    cursor.Require(candidate.address.ip != 0 && candidate.address.port != 0);
    offer.candidates.push_back(std::move(candidate));
  }
  // The one verdict on all the reads above: it relies on a failed Require or a short read keeping
  // AtEnd false, and it refuses bytes left over after the last candidate.
  if (!cursor.AtEnd()) return false;
  out = std::move(offer);
  return true;
}

}  // namespace net
