// The match's random numbers: our own generator of integers 0 ... 32767, one per match.
#pragma once

#include <cstdint>
#include <deque>

// 1/32767 as a single-precision float: turns a draw into a fraction of [0, 1].
constexpr float kRandomScale = 3.0518509e-05f;
constexpr int kRandomMax = 32767;

// A seed from the clock, for a match that starts without one given.
std::uint64_t ClockSeed();

// Where a generator stands: saved and restored with the match.
struct RandomState {
  std::uint64_t state = 0;
  bool seeded = false;

  friend bool operator==(const RandomState&, const RandomState&) = default;
};

class ScopedRandomValues;

// A small permuted congruential generator; the top 15 bits of each output give the 0 ... 32767 draw.
// Seeded as it is made: a match's numbers never depend on when its first draw happens.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed) { Seed(seed); }
  // Moving would leave a ScopedRandomValues pointing at the wrong generator.
  RandomGenerator(const RandomGenerator&) = delete;
  RandomGenerator& operator=(const RandomGenerator&) = delete;

  void Seed(std::uint64_t seed);

  // One draw, uniform over 0 ... kRandomMax.
  int NextInteger();
  // Uniform over [0, max].
  float UpTo(float max);
  // Uniform over [lo, hi].
  float Range(float lo, float hi);

  RandomState Save() const { return RandomState{state_, seeded_}; }
  void Restore(const RandomState& saved);

 private:
  friend class ScopedRandomValues;

  std::uint32_t Step();
  float DrawAsFloat() { return static_cast<float>(NextInteger()); }

  std::uint64_t state_ = 0;
  bool seeded_ = false;  // kept only because the match's hash has always held it
  ScopedRandomValues* injected_ = nullptr;  // not owned; the innermost scope feeding chosen values
};

// While one exists, its generator's UpTo and Range hand out these values, in order, instead of
// drawing; once they run out the generator takes over again. Lets a test pick the bomber's course.
class ScopedRandomValues {
 public:
  ScopedRandomValues(RandomGenerator& generator, std::deque<float> values);
  ~ScopedRandomValues();
  ScopedRandomValues(const ScopedRandomValues&) = delete;
  ScopedRandomValues& operator=(const ScopedRandomValues&) = delete;

  bool Take(float& value);
  std::size_t Remaining() const { return values_.size(); }

 private:
  RandomGenerator& generator_;
  std::deque<float> values_;
  ScopedRandomValues* previous_;
};
