// Clamped linear mapping from an input range to an output range (the player views' drag zoom).
#pragma once

class LinearMap {
 public:
  void Set(float inMin, float inMax, float outMin, float outMax);
  float Map(float x) const;

  float inMin = 0.0f;
  float inMax = 0.0f;
  float outMin = 0.0f;
  float slope = 0.0f;
};
