// Clamped linear mapping.
#include "base/linear_map.h"

#include <algorithm>

// Stores the input range and slope for Map, which clamps x to that range; inMin and inMax must
// differ.
void LinearMap::Set(float inMin_, float inMax_, float outMin_, float outMax_) {
  inMin = inMin_;
  inMax = inMax_;
  outMin = outMin_;
  slope = (outMax_ - outMin_) / (inMax_ - inMin_);
}

float LinearMap::Map(float x) const {
  if (x < inMin) return outMin;
  // Mapping 0..10 to 100..200 has slope 10, so x = 15 gives 200.
  return outMin + (std::min(x, inMax) - inMin) * slope;
}
