// A small permuted congruential generator; the top 15 bits of each output give the 0 ... 32767 draw.
#include "game/random.h"

#include <ctime>

namespace {

// Every draw comes from one generator shared by the whole program, which RandomInteger seeds on
// first use unless SeedRandom or a restored seeded state came first. RandomUpTo and RandomRange
// scale that draw, but ask the innermost ScopedRandomValues first.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

struct Generator {
  std::uint64_t state = 0;
  bool needsSeed = true;

  void Seed(std::uint64_t seed) {
    state = 0;
    Step();
    state += seed;
    Step();
    needsSeed = false;
  }

  std::uint32_t Step() {
    std::uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32: with rotation 0 it becomes 0 instead of an undefined
    // shift by 32.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
  }
};

Generator generator;
ScopedRandomValues* injected = nullptr;

float DrawAsFloat() { return static_cast<float>(RandomInteger()); }

}  // namespace

std::uint64_t ClockSeed() { return static_cast<std::uint64_t>(std::time(nullptr)); }

RandomState SaveRandom() { return RandomState{generator.state, !generator.needsSeed}; }

void RestoreRandom(const RandomState& saved) {
  generator.state = saved.state;
  // Restoring an unseeded state makes the next draw seed from the clock again, discarding the
  // restored number.
  generator.needsSeed = !saved.seeded;
}

int RandomInteger() {
  if (generator.needsSeed) generator.Seed(ClockSeed());
  return static_cast<int>(generator.Step() >> 17u);
}

float RandomUpTo(float max) {
  float value = 0.0f;
  // An injected value is returned as it is, neither scaled nor clamped to max, and the generator
  // does not advance.
  if (injected != nullptr && injected->Take(value)) return value;
  return DrawAsFloat() * max * kRandomScale;
}

float RandomRange(float lo, float hi) {
  float value = 0.0f;
  if (injected != nullptr && injected->Take(value)) return value;
  return DrawAsFloat() * (hi - lo) * kRandomScale + lo;
}

void SeedRandom(std::uint64_t seed) { generator.Seed(seed); }

ScopedRandomValues::ScopedRandomValues(std::deque<float> values)
    : values_(std::move(values)), previous_(injected) {
  injected = this;
}

// Scopes must end in reverse order of creation, since each puts back the one it found. An inner
// scope that runs dry falls through to the generator, not to the outer scope.
ScopedRandomValues::~ScopedRandomValues() { injected = previous_; }

bool ScopedRandomValues::Take(float& value) {
  if (values_.empty()) return false;
  value = values_.front();
  values_.pop_front();
  return true;
}
