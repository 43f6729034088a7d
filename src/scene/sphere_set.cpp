// Sphere set operations and the contact search (a double loop: sets hold a few dozen spheres).
#include "scene/sphere_set.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Most pairs are far apart. A squared-distance test with a margin wide enough to cover every
// rounding of the exact test rejects them without a square root, and never rejects a pair that
// the exact test would accept, so contacts come out bit for bit the same.
constexpr float kRejectMargin = 1.0e-4f;

bool MayTouch(const Sphere& a, const Sphere& b) {
  const float dx = b.centre.x - a.centre.x;
  const float dy = b.centre.y - a.centre.y;
  const float dz = b.centre.z - a.centre.z;
  const float reach = a.radius + b.radius;
  return dx * dx + dy * dy + dz * dz <= reach * reach * (1.0f + kRejectMargin) + kRejectMargin;
}

// Half-width of a sphere's box, widened like the pair test.
float Reach(const Sphere& s) { return std::abs(s.radius) * (1.0f + kRejectMargin) + kRejectMargin; }

}  // namespace

void SphereSet::Append(const SphereSet& other) {
  spheres_.insert(spheres_.end(), other.spheres_.begin(), other.spheres_.end());
  boundsValid_ = false;
}

bool SphereSet::Bounds::Overlaps(const Bounds& other) const {
  return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
}

bool SphereSet::Bounds::Overlaps(const Sphere& s) const {
  const float r = Reach(s);
  return minX <= s.centre.x + r && s.centre.x - r <= maxX && minY <= s.centre.y + r && s.centre.y - r <= maxY;
}

const SphereSet::Bounds& SphereSet::GetBounds() const {
  if (boundsValid_) return bounds_;
  // Starting from an empty box lets a sphere with a NaN centre drop out instead of spoiling the box.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  bounds_ = Bounds{kInf, kInf, -kInf, -kInf};
  for (const Sphere& s : spheres_) {
    const float r = Reach(s);
    bounds_.minX = std::min(bounds_.minX, s.centre.x - r);
    bounds_.minY = std::min(bounds_.minY, s.centre.y - r);
    bounds_.maxX = std::max(bounds_.maxX, s.centre.x + r);
    bounds_.maxY = std::max(bounds_.maxY, s.centre.y + r);
  }
  boundsValid_ = true;
  return bounds_;
}

void SphereSet::Transform(const Mat4& m) { Transform(m, 0, spheres_.size()); }

void SphereSet::Transform(const Mat4& m, std::size_t first, std::size_t last) {
  last = std::min(last, spheres_.size());
  if (first < last) Sphere::TransformAll(spheres_.data() + first, spheres_.data() + last, m);
  boundsValid_ = false;
}

void SphereSet::Draw(gfx::DrawContext& context) const {
  for (const Sphere& s : spheres_) s.Draw(context);
}

namespace {

// The closest of the candidates that touches s; candidate(k) gives the k-th of count in order.
template <typename Candidate>
bool ClosestTouching(std::size_t count, Candidate candidate, const Sphere& s, Vec3& delta, float& distance) {
  distance = SphereSet::kNoContact;
  bool found = false;
  for (std::size_t k = 0; k < count; ++k) {
    const Sphere& a = candidate(k);
    if (!MayTouch(a, s)) continue;
    Vec3 d;
    float dist;
    if (a.Intersects(s, d, dist) && dist < distance) {
      distance = dist;
      delta = d;
      found = true;
    }
  }
  return found;
}

}  // namespace

bool SphereSet::FindContact(const Sphere& s, Vec3& delta, float& distance) const {
  return ClosestTouching(spheres_.size(), [this](std::size_t k) -> const Sphere& { return spheres_[k]; }, s, delta,
                         distance);
}

bool SphereSet::FindContactAmong(const std::vector<std::size_t>& near, const Sphere& s, Vec3& delta,
                                 float& distance) const {
  return ClosestTouching(near.size(), [&](std::size_t k) -> const Sphere& { return spheres_[near[k]]; }, s, delta,
                         distance);
}

bool SphereSet::FindContact(const SphereSet& other, Vec3& delta, float& distance) const {
  distance = kNoContact;
  if (spheres_.empty() || other.spheres_.empty()) return false;
  // Sets of objects that are nowhere near each other: one box test instead of every pair.
  const Bounds& mine = GetBounds();
  const Bounds& theirs = other.GetBounds();
  if (!mine.Overlaps(theirs)) return false;
  // A touching pair has each sphere inside the other set's box, so only those spheres are paired,
  // still in their own order: the closest pair and the tie rule come out as in the full double loop.
  near_.clear();
  near_.reserve(spheres_.size());  // grown once to the set's size, so the heap stays flat after
  for (std::size_t i = 0; i < spheres_.size(); ++i) {
    if (theirs.Overlaps(spheres_[i])) near_.push_back(i);
  }
  if (near_.empty()) return false;
  bool found = false;
  for (const Sphere& b : other.spheres_) {
    if (!mine.Overlaps(b)) continue;
    Vec3 d;
    float dist;
    if (FindContactAmong(near_, b, d, dist) && dist < distance) {
      distance = dist;
      delta = d;
      found = true;
    }
  }
  return found;
}
