// The limiter after the mix: what fits passes untouched, a pile-up stays under full scale and the
// gain comes back smoothly.
#include "platform/audio/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using platform::PeakLimiter;

// Builds interleaved stereo test signals from functions of time, runs them through a limiter and
// checks the result sample by sample. Most tests take a signal from Stereo, pass it to Limited,
// which works on a copy with a freshly reset limiter, and compare the output with the untouched
// input. The limiter carries state from one Process call to the next, so the tests for buffer size
// and Reset turn on what it remembers. The last test feeds 16-bit samples to Process directly,
// with a make-up gain.
constexpr int kRate = 44100;
constexpr std::size_t kStereo = 2;
constexpr double kPi = 3.14159265358979323846;
// The gain and the product are each rounded to float.
constexpr double kFloatRounding = 2.5e-7;

// Interleaved stereo frames, each channel from its own function of the frame's time.
using Wave = std::function<double(double seconds)>;
// Frame i is sampled at i / kRate, left before right. That order matters for a wave with state:
// two copies of the noise below draw alternately from one seed.
std::vector<float> Stereo(double seconds, const Wave& left, const Wave& right) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> out(frames * kStereo);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i * kStereo] = static_cast<float>(left(t));
    out[i * kStereo + 1] = static_cast<float>(right(t));
  }
  return out;
}

Wave Sine(double amplitude, double hz) {
  return [=](double t) { return amplitude * std::sin(2.0 * kPi * hz * t); };
}

// The samples come in by value and are limited in place, so the caller's input stays intact for
// comparison. The last call takes what is left: 22050 frames at 1024 a call make 21 full calls and
// one of 546. framesPerCall must not be 0, or the loop would never advance.
std::vector<float> Limited(std::vector<float> samples, std::size_t framesPerCall = 1024) {
  PeakLimiter limiter;
  limiter.Reset(kRate);
  const std::size_t frames = samples.size() / kStereo;
  for (std::size_t at = 0; at < frames; at += framesPerCall) {
    limiter.Process(samples.data() + at * kStereo, std::min(framesPerCall, frames - at), kStereo);
  }
  return samples;
}

double Peak(const std::vector<float>& samples, std::size_t fromFrame = 0) {
  double peak = 0.0;
  for (std::size_t i = fromFrame * kStereo; i < samples.size(); ++i) peak = std::max(peak, std::fabs(double{samples[i]}));
  return peak;
}

// The cast rounds to the nearest float, which may land on or above the limit; one step towards
// zero then brings it below. A limit of 1.0 gives 0.99999994. This holds for positive limits.
float LargestFloatUnder(double limit) {
  const auto nearest = static_cast<float>(limit);
  return nearest < limit ? nearest : std::nextafter(nearest, 0.0f);
}

TEST(PeakLimiter, WhatStaysUnderTheThresholdPassesBitForBit) {
  std::uint32_t seed = 99;
  auto noise = [&seed](double) {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits of the seed divided by 2^23 lie in [0, 2), so the result lies in [-0.89,
    // 0.89).
    return (static_cast<double>(seed >> 8) / 8388608.0 - 1.0) * 0.89;
  };
  struct Case {
    const char* name;
    std::vector<float> input;
  };
  const Case cases[] = {
      {"silence", Stereo(0.1, Sine(0.0, 1.0), Sine(0.0, 1.0))},
      {"a tone just under the threshold", Stereo(0.5, Sine(0.891, 440.0), Sine(0.5, 660.0))},
      {"noise up to the threshold", Stereo(0.5, noise, noise)},
      {"just under the threshold throughout", std::vector<float>(2000, LargestFloatUnder(PeakLimiter::kThreshold))},
  };
  for (const Case& c : cases) {
    // Guards the test itself: an input that reached the threshold could rightly be changed.
    ASSERT_LT(Peak(c.input), PeakLimiter::kThreshold) << c.name;
    EXPECT_EQ(Limited(c.input), c.input) << c.name;
  }
}

TEST(PeakLimiter, APileUpStaysUnderTheCeilingAndStillSoundsLoud) {
  auto step = [](double t) { return t < 0.1 ? 0.0 : 10.0; };
  // Only frame 4410 lies within half a sample period of 0.1 s, so exactly one frame is 100.
  auto spike = [](double t) { return std::fabs(t - 0.1) < 0.5 / kRate ? 100.0 : 0.1; };
  // Rounding recovers the frame number from the time; truncating could land one too low and break
  // the alternation.
  auto nyquist = [](double t) { return std::lround(t * kRate) % 2 == 0 ? 1.5 : -1.5; };
  auto swell = [](double t) { return 4.0 * t * std::sin(2.0 * kPi * 220.0 * t); };
  struct Case {
    const char* name;
    std::vector<float> input;
  };
  const Case cases[] = {
      {"a tone at three times full scale", Stereo(0.5, Sine(3.0, 440.0), Sine(3.0, 440.0))},
      {"a step from silence to ten times full scale", Stereo(0.3, step, step)},
      {"one sample a hundred times full scale", Stereo(0.3, spike, spike)},
      {"full scale and a half, alternating every sample", Stereo(0.2, nyquist, nyquist)},
      {"a tone swelling to four times full scale", Stereo(1.0, swell, swell)},
      {"loud on the right only", Stereo(0.5, Sine(0.2, 300.0), Sine(2.5, 500.0))},
  };
  for (const Case& c : cases) {
    const std::vector<float> output = Limited(c.input);
    EXPECT_LE(Peak(output), PeakLimiter::kCeiling * (1.0 + kFloatRounding)) << c.name;
    // Without a lower bound, a limiter that muted everything would pass.
    EXPECT_GT(Peak(output), PeakLimiter::kThreshold) << c.name << ": turned down further than needed";
  }
}

// A loud burst, then the same tone well under the threshold: it is turned down at first, the gain
// comes back without steps, and once the burst has faded the tone is itself again.
TEST(PeakLimiter, TheGainComesBackSmoothlyAfterAPileUp) {
  auto burstThenTone = [](double t) { return (t < 0.05 ? 3.0 : 0.5) * std::sin(2.0 * kPi * 1000.0 * t); };
  const std::vector<float> input = Stereo(0.6, burstThenTone, burstThenTone);
  const std::vector<float> output = Limited(input);
  const auto burstEnd = static_cast<std::size_t>(0.05 * kRate);
  // The held loudness falls from 3 to the threshold in kReleaseSeconds * ln(3 / threshold), 0.12 s.
  const auto whole = static_cast<std::size_t>(0.2 * kRate);
  double lastGain = 0.0;
  double largestStep = 0.0;
  bool turnedDown = false;
  for (std::size_t frame = burstEnd + 10; frame < whole; ++frame) {
    const double in = input[frame * kStereo];
    // Near a zero crossing the division below would magnify rounding or divide by zero. At 1000 Hz
    // and amplitude 0.5 this skips up to three frames in a row, so a measured step can span four
    // frames.
    if (std::fabs(in) < 0.1) continue;
    const double gain = output[frame * kStereo] / in;
    // Peaks of 3 need a gain under a third to fit full scale, so a gain below 0.5 after the burst
    // shows it is still recovering.
    turnedDown = turnedDown || gain < 0.5;
    // A lastGain of 0 means no gain has been measured yet.
    if (lastGain > 0.0) largestStep = std::max(largestStep, std::fabs(gain - lastGain));
    lastGain = gain;
  }
  EXPECT_TRUE(turnedDown) << "the gain came back at once";
  EXPECT_LT(largestStep, 0.005) << "the gain came back in steps";
  EXPECT_TRUE(std::equal(input.begin() + static_cast<std::ptrdiff_t>(whole * kStereo), input.end(),
                         output.begin() + static_cast<std::ptrdiff_t>(whole * kStereo)))
      << "the tone is still turned down after the burst has faded";
}

// The right channel peaks at 0.3 and would need no limiting alone, so equal ratios show that the
// loud left channel turns both down.
TEST(PeakLimiter, BothChannelsShareTheGain) {
  const std::vector<float> input = Stereo(0.3, Sine(3.0, 440.0), Sine(0.3, 440.0));
  const std::vector<float> output = Limited(input);
  for (std::size_t i = 0; i < input.size(); i += kStereo) {
    // The tones are in phase, so a left sample of at least 0.3 also keeps the right one at about
    // 0.03 or more, away from zero.
    if (std::fabs(input[i]) < 0.3) continue;
    const double left = output[i] / input[i];
    const double right = output[i + 1] / input[i + 1];
    ASSERT_NEAR(left, right, 1e-6) << "frame " << i / kStereo;
  }
}

TEST(PeakLimiter, HowTheMixIsCutIntoBuffersChangesNothing) {
  // Bursts of 40 ms recur every 0.3 s, so call boundaries fall both in loud stretches and in
  // recoveries.
  auto pileUps = [](double t) { return (std::fmod(t, 0.3) < 0.04 ? 2.5 : 0.6) * std::sin(2.0 * kPi * 350.0 * t); };
  const std::vector<float> input = Stereo(1.0, pileUps, Sine(0.4, 200.0));
  // input.size() counts samples, twice the number of frames; Limited cuts it down to one call with
  // all 44100.
  const std::vector<float> whole = Limited(input, input.size());
  for (const std::size_t framesPerCall : {std::size_t{1}, std::size_t{333}, std::size_t{1024}}) {
    EXPECT_EQ(Limited(input, framesPerCall), whole) << framesPerCall << " frames a call";
  }
}

TEST(PeakLimiter, ResetForgetsALoudMoment) {
  PeakLimiter limiter;
  limiter.Reset(kRate);
  std::vector<float> loud = Stereo(0.05, Sine(3.0, 440.0), Sine(3.0, 440.0));
  limiter.Process(loud.data(), loud.size() / kStereo, kStereo);
  // The release from a peak of 3 outlasts the 0.05 s of quiet tone, so a gain left over from
  // before would show in the comparison.
  limiter.Reset(kRate);
  const std::vector<float> quiet = Stereo(0.05, Sine(0.5, 440.0), Sine(0.5, 440.0));
  std::vector<float> output = quiet;
  limiter.Process(output.data(), output.size() / kStereo, kStereo);
  EXPECT_EQ(output, quiet);
}

}  // namespace

// The game's own form: 16-bit frames mixed at a quarter of their level. What was quiet comes back at
// its level exactly; a mix that made up would pass full scale is limited under the ceiling.
TEST(PeakLimiter, SixteenBitFramesAreMadeUpThenLimited) {
  PeakLimiter limiter;
  limiter.Reset(kRate);
  std::vector<std::int16_t> quiet = {1500, -1500, 7000, -7000, 0, 1};
  // The largest sample becomes 7000 * 4 = 28000, about 0.85 of full scale, so only the make-up
  // acts.
  limiter.Process(quiet.data(), quiet.size() / kStereo, kStereo, 4.0f);
  EXPECT_EQ(quiet, (std::vector<std::int16_t>{6000, -6000, 28000, -28000, 0, 4}));

  std::vector<std::int16_t> loud = {30000, -30000, 20000, -32768};
  // Made up, 30000 would be 120000 and -32768 would be -131072, four times full scale and far
  // outside 16 bits.
  limiter.Process(loud.data(), loud.size() / kStereo, kStereo, 4.0f);
  const double ceiling = PeakLimiter::kCeiling * 32768.0;
  // The extra 1.0 leaves room for rounding to a whole 16-bit value.
  for (std::int16_t v : loud) EXPECT_LE(std::abs(int{v}), ceiling + 1.0) << v;
  EXPECT_GT(std::abs(int{loud[0]}), PeakLimiter::kThreshold * 32768.0) << "turned down, not muted";
}
