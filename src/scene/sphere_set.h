// An ordered set of collision spheres and the closest-contact queries between sets.
#pragma once

#include <cstddef>
#include <vector>

#include "scene/sphere.h"

class SphereSet {
 public:
  // Value the queries leave in distance when nothing touches.
  static constexpr float kNoContact = 1.0e9f;

  void Add(const Sphere& s) {
    spheres_.push_back(s);
    boundsValid_ = false;
  }
  void Append(const SphereSet& other);
  void Transform(const Mat4& m);
  // Transforms the spheres first ... last - 1 only.
  void Transform(const Mat4& m, std::size_t first, std::size_t last);
  void Draw(gfx::DrawContext& context) const;

  // Closest sphere of this set that touches s. delta points from this set's sphere to s.
  bool FindContact(const Sphere& s, Vec3& delta, float& distance) const;
  // Closest touching pair; ties go to the earlier sphere of other, then of this set.
  bool FindContact(const SphereSet& other, Vec3& delta, float& distance) const;

  std::size_t Size() const { return spheres_.size(); }
  bool Empty() const { return spheres_.empty(); }
  const Sphere& operator[](std::size_t i) const { return spheres_[i]; }
  void Clear() {
    spheres_.clear();
    boundsValid_ = false;
  }
  void Reserve(std::size_t n) { spheres_.reserve(n); }

 private:
  // A box that holds every sphere with a margin; the contact search skips what lies outside it.
  struct Bounds {
    float minX, minY, maxX, maxY;
    bool Overlaps(const Bounds& other) const;
    bool Overlaps(const Sphere& s) const;
  };
  const Bounds& GetBounds() const;
  // The closest of this set's spheres listed in near that touches s (the single-sphere search over
  // a shortlist).
  bool FindContactAmong(const std::vector<std::size_t>& near, const Sphere& s, Vec3& delta, float& distance) const;

  std::vector<Sphere> spheres_;
  // Worked out on the first search after a change, then shared by every search until the next.
  mutable Bounds bounds_{};
  mutable bool boundsValid_ = false;
  // Scratch of the set-against-set search, kept so that the search allocates nothing once warm.
  mutable std::vector<std::size_t> near_;
};
