// The state hash: FNV-1a over a fixed little-endian serialisation of every field.
#include "game/match_state.h"

#include <bit>
#include <cstdio>

#include "objects/texture_numbers.h"

namespace {

// Hash hands each part of the match to an Add overload, which breaks it down into numbers and
// flags until the byte loop folds them into one running value. Each byte's effect depends on all
// bytes before it, so the order of the calls is part of the result. Moving, adding or dropping one
// changes the hashes, and they no longer match any recorded earlier.
class StateHasher {
 public:
  // Bytes are taken by shifting, lowest first, so the machine's own byte order plays no part:
  // 0x0102 in two bytes feeds 02, then 01. The product wraps at 64 bits.
  void Add(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xFFu;
      hash_ *= 0x100000001b3ULL;
    }
  }
  void Add(int value) { Add(static_cast<std::uint32_t>(value), 4); }
  void Add(bool value) { Add(value ? 1u : 0u, 1); }
  // The bit pattern is hashed, not the value, so 0.0 and -0.0 differ here although they compare
  // equal.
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
  void Add(const RobotState& r) {
    for (const Body* body : {&r.body, &r.kicker, &r.redLight, &r.blueLight, &r.radar}) Add(*body);
    Add(r.velocity);
    Add(r.kickTimer);
    Add(r.bodyTexture);
    for (bool flag : {r.alive, r.kicking, r.turningLeft, r.turningRight}) Add(flag);
  }
  void Add(const BallState& b) {
    Add(b.centre);
    Add(b.rim);
    Add(b.velocity);
    Add(b.visible);
  }
  void Add(const BomberState& b) {
    for (const Body* body : {&b.body, &b.shadow, &b.plane}) Add(*body);
    Add(b.velocity);
    Add(b.dropTimer);
    Add(b.active);
    Add(b.dropBomb);
  }
  void Add(const BannerState& b) {
    Add(b.body);
    Add(b.counter);
    Add(b.image);
    Add(b.pictureTexture);
    Add(b.growth);
  }
  void Add(const MatchCounters& c) {
    for (int counter : {c.pauseCountdown, c.respawnCounter, c.goalCounter, c.winCounter}) Add(counter);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t MatchState::Hash() const {
  StateHasher h;
  h.Add(robots[0]);
  h.Add(robots[1]);
  h.Add(ball);
  h.Add(bomber);
  h.Add(banner);
  // The length goes in ahead of the variable-length list, so splat data cannot be taken for the
  // fields that follow.
  h.Add(static_cast<int>(splats.size()));
  for (const SplatState& splat : splats) {
    h.Add(splat.start);
    h.Add(splat.corner);
  }
  h.Add(lastSplatIsNew);
  // Three slots once held the flash's picture, which only drawing sets, and the step's two contact
  // flags, which never outlive a step; they hash as the values a state between ticks always had.
  for (int value : {kTextureTransparent, score[0], score[1], bomberCooldown}) h.Add(value);
  h.Add(bomberChance);
  h.Add(zoom);
  h.Add(goalScorer);
  h.Add(counters);
  for (bool flag : {paused, false, false}) h.Add(flag);
  // The byte count is given because the one-argument number overloads feed at most four bytes,
  // which would lose half the state.
  h.Add(random.state, 8);
  h.Add(random.seeded);
  return h.Value();
}

std::string HashText(std::uint64_t hash) {
  // Sixteen digits and the closing null; leading zeros are kept, so 255 gives 00000000000000ff.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}
