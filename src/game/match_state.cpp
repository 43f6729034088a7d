// The state hash: FNV-1a over a fixed little-endian serialisation of every member, in the list's order.
#include "game/match_state.h"

#include <bit>
#include <cstdio>

#include "game/match_members.h"

namespace {

// Adds each member's exact bits; the world's parts are not looked at.
class StateHasher {
 public:
  template <class T>
  void operator()(const T& member, const void*) {
    Add(member);
  }
  void Retired(int value) { Add(value); }
  void Retired(bool value) { Add(value); }
  void Splats(const std::vector<SplatState>& splats, bool lastSplatIsNew, const World*) {
    // The length goes in before the splats, so a list that grows or shrinks changes the hash even
    // apart from the points themselves.
    Add(static_cast<int>(splats.size()));
    for (const SplatState& splat : splats) match_members::VisitSplat(*this, splat, static_cast<const RectangleNode*>(nullptr));
    Add(lastSplatIsNew);
  }
  void Random(const RandomState& random, const RandomGenerator*) {
    Add(random.state, 8);
    Add(random.seeded);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  void Add(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      // Shifting takes the lowest byte first whatever the machine's own byte order: the int 258
      // feeds 2, 1, 0, 0.
      hash_ ^= (value >> (8 * i)) & 0xFFu;
      hash_ *= 0x100000001b3ULL;
    }
  }
  void Add(int value) { Add(static_cast<std::uint32_t>(value), 4); }
  void Add(bool value) { Add(value ? 1u : 0u, 1); }
  // Hashes the bit pattern, not the numeric value, so 0.0f and -0.0f give different hashes
  // although they compare equal.
  void Add(float value) { Add(std::bit_cast<std::uint32_t>(value), 4); }
  void Add(const Vec3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const Body& b) {
    Add(b.position);
    Add(b.scale);
    Add(b.angle);
    Add(b.pivot);
  }

  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t MatchState::Hash() const {
  StateHasher h;
  // The null world is never read: the hasher's callbacks leave that argument unnamed and take
  // their values from the state alone.
  match_members::VisitMatch(h, *this, static_cast<const World*>(nullptr));
  return h.Value();
}

std::string HashText(std::uint64_t hash) {
  // Sixteen digits and the terminating null; the format pads with zeros, so small hashes keep the
  // full width.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}
