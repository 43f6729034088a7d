// The match's random numbers: our own generator of integers 0 ... 32767, seeded once from the clock.
#pragma once

#include <cstdint>
#include <deque>

// 1/32767 as a single-precision float: turns a draw into a fraction of [0, 1].
constexpr float kRandomScale = 3.0518509e-05f;
constexpr int kRandomMax = 32767;

// One draw, uniform over 0 ... kRandomMax. Seeds itself from the clock before its first draw.
int RandomInteger();
// Uniform over [0, max].
float RandomUpTo(float max);
// Uniform over [lo, hi].
float RandomRange(float lo, float hi);
// Fixes the sequence (the simulator's --seed); the clock seeding is then skipped.
void SeedRandom(std::uint64_t seed);
// A seed from the clock, as the first draw would take it; for runs that must record theirs.
std::uint64_t ClockSeed();

// Where the generator stands: saved and restored with the match.
struct RandomState {
  std::uint64_t state = 0;
  bool seeded = false;

  friend bool operator==(const RandomState&, const RandomState&) = default;
};
RandomState SaveRandom();
void RestoreRandom(const RandomState& saved);

// While one exists, RandomUpTo and RandomRange hand out these values, in order, instead of drawing;
// once they run out the generator takes over again. Lets a test pick the bomber's course.
class ScopedRandomValues {
 public:
  explicit ScopedRandomValues(std::deque<float> values);
  ~ScopedRandomValues();
  ScopedRandomValues(const ScopedRandomValues&) = delete;
  ScopedRandomValues& operator=(const ScopedRandomValues&) = delete;

  bool Take(float& value);
  std::size_t Remaining() const { return values_.size(); }

 private:
  std::deque<float> values_;
  ScopedRandomValues* previous_;
};
