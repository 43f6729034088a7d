// Keeps the mixed output below full scale without touching what already fits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Under the threshold the samples pass bit for bit. When sounds pile up past it, the whole frame is
// turned down at once, just enough to bring its loudest channel under the ceiling by a soft knee,
// and the gain comes back smoothly as the loud moment fades: the pile-up sounds a little quieter
// for an instant instead of clipping. There is no look-ahead, so nothing is delayed.
class PeakLimiter {
 public:
  // -1 dBFS: the most any one of the game's effects reaches over the loop, so those play as they are.
  static constexpr double kThreshold = 0.891250938;
  // -0.3 dBFS: a little room for the sound server's own resampling.
  static constexpr double kCeiling = 0.966050879;
  // How fast the gain recovers: the loudness it holds falls by 1/e in this time.
  static constexpr double kReleaseSeconds = 0.1;

  // For an output at that rate, with nothing loud heard yet.
  void Reset(int frequency);
  // Limits interleaved frames in place; the channels of a frame share one gain, so a sound keeps its
  // place between the speakers.
  void Process(float* samples, std::size_t frames, std::size_t channels);
  // The same for 16-bit frames mixed with headroom: each is first multiplied by makeUp back to its
  // level, then limited and rounded back to 16 bits. At most kMaxChannels channels.
  void Process(std::int16_t* samples, std::size_t frames, std::size_t channels, float makeUp);

  static constexpr std::size_t kMaxChannels = 8;

 private:
  // One frame in place; its peak decides the gain.
  void LimitFrame(float* frame, std::size_t channels);
  double Gain(double loudness) const;

  double release_ = 0.0;   // what the held loudness keeps of itself from one frame to the next
  double loudness_ = 0.0;  // the loudest recent peak, decaying; 0 while it is under the threshold
};

}  // namespace platform
