// The generator's step, its seeding and the values a test feeds it.
#include "game/random_generator.h"

#include <ctime>

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

std::uint64_t ClockSeed() { return static_cast<std::uint64_t>(std::time(nullptr)); }

void RandomGenerator::Seed(std::uint64_t seed) {
  // Starting from zero makes the result depend on the seed alone. The first step leaves kIncrement
  // as the state, the seed is added to that, and the second step mixes it in; both outputs are
  // dropped.
  state_ = 0;
  Step();
  state_ += seed;
  Step();
  seeded_ = true;
}

void RandomGenerator::Restore(const RandomState& saved) {
  state_ = saved.state;
  seeded_ = saved.seeded;
}

std::uint32_t RandomGenerator::Step() {
  std::uint64_t old = state_;
  // The state wraps modulo 2^64, while the output below is made from the old state.
  state_ = old * kMultiplier + kIncrement;
  auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // Rotates right by 0 to 31. The mask turns a left shift of 32, undefined for 32 bits, into 0
  // when rotation is 0.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomGenerator::NextInteger() {
  return static_cast<int>(Step() >> 17u);
}

float RandomGenerator::UpTo(float max) {
  float value = 0.0f;
  // A fed value is returned as it is, neither scaled nor checked against max, and the generator's
  // state does not advance.
  if (injected_ != nullptr && injected_->Take(value)) return value;
  return DrawAsFloat() * max * kRandomScale;
}

float RandomGenerator::Range(float lo, float hi) {
  float value = 0.0f;
  if (injected_ != nullptr && injected_->Take(value)) return value;
  return DrawAsFloat() * (hi - lo) * kRandomScale + lo;
}

ScopedRandomValues::ScopedRandomValues(RandomGenerator& generator, std::deque<float> values)
    : generator_(generator), values_(std::move(values)), previous_(generator.injected_) {
  // The initialiser list has already kept the outer scope in previous_, so nested scopes must end
  // in reverse order.
  generator_.injected_ = this;
}

ScopedRandomValues::~ScopedRandomValues() { generator_.injected_ = previous_; }

bool ScopedRandomValues::Take(float& value) {
  if (values_.empty()) return false;
  value = values_.front();
  values_.pop_front();
  return true;
}
