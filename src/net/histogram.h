// Counts of small whole numbers, one bin each, for the session's figures: how deep the rollbacks went,
// how long the round trips took.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace net {

template <int Bins>
class Histogram {
 public:
  static_assert(Bins > 0);
  static constexpr int kBins = Bins;

  // A value below 0 counts as 0, one past the last bin as the last.
  void Add(int value) {
    bins_[static_cast<std::size_t>(std::clamp(value, 0, kBins - 1))] += 1;
    samples_ += 1;
  }
  int Samples() const { return samples_; }

  // The value that fraction of the samples do not pass (0.5 the median, 0.99 the 99th percentile);
  // 0 with no samples.
  int Quantile(double fraction) const {
    if (samples_ == 0) return 0;
    const double wanted = fraction * samples_;
    int seen = 0;
    for (int value = 0; value < kBins; ++value) {
      seen += bins_[static_cast<std::size_t>(value)];
      if (seen >= wanted) return value;
    }
    return kBins - 1;
  }

  // The largest value counted; 0 with no samples.
  int Max() const {
    for (int value = kBins - 1; value > 0; --value) {
      if (bins_[static_cast<std::size_t>(value)] > 0) return value;
    }
    return 0;
  }

 private:
  std::array<int, Bins> bins_{};
  int samples_ = 0;
};

}  // namespace net
