// Sphere set operations and the contact search (a plain double loop: sets hold a few dozen spheres).
#include "scene/sphere_set.h"

void SphereSet::Append(const SphereSet& other) {
  spheres_.insert(spheres_.end(), other.spheres_.begin(), other.spheres_.end());
}

void SphereSet::Transform(const Mat4& m) {
  for (Sphere& s : spheres_) s.Transform(m);
}

void SphereSet::Draw() const {
  for (const Sphere& s : spheres_) s.Draw();
}

bool SphereSet::FindContact(const Sphere& s, Vec3& delta, float& distance) const {
  distance = kNoContact;
  bool found = false;
  for (const Sphere& a : spheres_) {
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

bool SphereSet::FindContact(const SphereSet& other, Vec3& delta, float& distance) const {
  distance = kNoContact;
  bool found = false;
  for (const Sphere& b : other.spheres_) {
    Vec3 d;
    float dist;
    if (FindContact(b, d, dist) && dist < distance) {
      distance = dist;
      delta = d;
      found = true;
    }
  }
  return found;
}
