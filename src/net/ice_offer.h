// What one game hands the other through the lobby to be reached by ICE: the credentials its
// connectivity checks are signed with and its candidates. A fixed little-endian layout, bounded so that
// the largest offer still fits the lobby's hand-over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby_message.h"

namespace net {

enum class IceCandidateKind : std::uint8_t {
  Host,             // an address of the machine itself
  ServerReflexive,  // the machine's router's outside address, as the relay server saw it
  PeerReflexive,    // found by a check from the other player
  Relayed,          // an address on the relay server, which forwards to the machine
};

struct IceCandidate {
  IceCandidateKind kind = IceCandidateKind::Host;
  std::string foundation;  // 1 to kMaxIceFoundation ice-chars
  std::uint32_t priority = 0;
  LobbyAddress address;
  bool operator==(const IceCandidate&) const = default;
};

struct IceOffer {
  std::string ufrag;     // kMinIceUfrag to kMaxIceUfrag ice-chars
  std::string password;  // kMinIcePassword to kMaxIcePassword ice-chars
  std::vector<IceCandidate> candidates;  // at most kMaxIceCandidates, IPv4 over UDP
  bool operator==(const IceOffer&) const = default;
};

constexpr std::size_t kMinIceUfrag = 4;
constexpr std::size_t kMaxIceUfrag = 32;
constexpr std::size_t kMinIcePassword = 22;
constexpr std::size_t kMaxIcePassword = 64;
constexpr std::size_t kMaxIceFoundation = 32;
constexpr std::size_t kMaxIceCandidates = 8;

// The offer's bytes; false (and nothing written) when a field is out of its bounds.
bool EncodeIceOffer(const IceOffer& offer, std::string& out);
// False for anything that is not exactly one offer within the bounds.
bool DecodeIceOffer(std::string_view bytes, IceOffer& out);

// ALPHA / DIGIT / "+" / "/", as ICE's credentials and foundations are written.
bool IsIceText(std::string_view text, std::size_t minSize, std::size_t maxSize);

}  // namespace net
