// Keeps the mixed output below full scale without touching what already fits.
#include "platform/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

void PeakLimiter::Reset(int frequency) {
  release_ = frequency > 0 ? std::exp(-1.0 / (kReleaseSeconds * frequency)) : 0.0;
  loudness_ = 0.0;
}

void PeakLimiter::Process(float* samples, std::size_t frames, std::size_t channels) {
  for (std::size_t frame = 0; frame < frames; ++frame) LimitFrame(samples + frame * channels, channels);
}

void PeakLimiter::Process(std::int16_t* samples, std::size_t frames, std::size_t channels, float makeUp) {
  constexpr float kFullScale = 32768.0f;
  if (channels > kMaxChannels) return;
  float frame[kMaxChannels];
  for (std::size_t f = 0; f < frames; ++f) {
    std::int16_t* const first = samples + f * channels;
    for (std::size_t c = 0; c < channels; ++c) frame[c] = static_cast<float>(first[c]) * makeUp / kFullScale;
    LimitFrame(frame, channels);
    for (std::size_t c = 0; c < channels; ++c) {
      const float scaled = std::clamp(std::round(frame[c] * kFullScale), -kFullScale, kFullScale - 1.0f);
      first[c] = static_cast<std::int16_t>(scaled);
    }
  }
}

void PeakLimiter::LimitFrame(float* frame, std::size_t channels) {
  float peak = 0.0f;
  for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
  loudness_ = std::max(static_cast<double>(peak), loudness_ * release_);
  // What is held under the threshold never turns anything down, so it is let go at once.
  if (loudness_ <= kThreshold) {
    loudness_ = 0.0;
    return;
  }
  const auto gain = static_cast<float>(Gain(loudness_));
  for (std::size_t c = 0; c < channels; ++c) frame[c] *= gain;
}

// Above the threshold the loudness is bent towards the ceiling, with the slope of 1 it has below, so
// the gain starts falling without a kink. Every sample of the frame is at most the loudness, so
// none comes out over the ceiling.
double PeakLimiter::Gain(double loudness) const {
  const double room = kCeiling - kThreshold;
  return (kThreshold + room * std::tanh((loudness - kThreshold) / room)) / loudness;
}

}  // namespace platform
