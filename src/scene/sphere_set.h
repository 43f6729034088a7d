// An ordered set of collision spheres and the closest-contact queries between sets.
#pragma once

#include <cstddef>
#include <vector>

#include "scene/sphere.h"

class SphereSet {
 public:
  // Value the queries leave in distance when nothing touches.
  static constexpr float kNoContact = 1.0e9f;

  void Add(const Sphere& s) { spheres_.push_back(s); }
  void Append(const SphereSet& other);
  void Transform(const Mat4& m);
  void Draw() const;

  // Closest sphere of this set that touches s. delta points from this set's sphere to s.
  bool FindContact(const Sphere& s, Vec3& delta, float& distance) const;
  // Closest touching pair; ties go to the earlier sphere of other, then of this set.
  bool FindContact(const SphereSet& other, Vec3& delta, float& distance) const;

  std::size_t Size() const { return spheres_.size(); }
  bool Empty() const { return spheres_.empty(); }
  const Sphere& operator[](std::size_t i) const { return spheres_[i]; }
  void Clear() { spheres_.clear(); }
  void Reserve(std::size_t n) { spheres_.reserve(n); }

 private:
  std::vector<Sphere> spheres_;
};
