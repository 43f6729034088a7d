// The session's histograms: where the quantiles fall, the bins at either end, nothing counted.
#include "net/histogram.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HistogramTest, QuantilesTakeTheFirstValueReachingTheirShare) {
  struct Case {
    std::vector<int> values;
    int median;
    int p99;
    int max;
  };
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{3}, 3, 3, 3},
      {{1, 3}, 1, 3, 3},        // half the samples at 1 is enough for the median
      {{1, 2, 3}, 2, 3, 3},
      {{0, 0, 0, 7}, 0, 7, 7},
      {{-4, 2}, 0, 2, 2},       // below 0 counts as 0
      {{5, 40, 9}, 9, 9, 9},    // past the last bin counts in it
  };
  for (const Case& c : cases) {
    net::Histogram<10> h;
    for (int v : c.values) h.Add(v);
    EXPECT_EQ(h.Samples(), static_cast<int>(c.values.size()));
    EXPECT_EQ(h.Quantile(0.5), c.median) << "median of " << c.values.size() << " values";
    EXPECT_EQ(h.Quantile(0.99), c.p99);
    EXPECT_EQ(h.Max(), c.max);
  }
}

TEST(HistogramTest, The99thPercentileLooksPastARareValue) {
  net::Histogram<10> h;
  for (int i = 0; i < 199; ++i) h.Add(1);
  h.Add(8);
  EXPECT_EQ(h.Quantile(0.99), 1);
  EXPECT_EQ(h.Quantile(1.0), 8);
  EXPECT_EQ(h.Max(), 8);
}

}  // namespace
