// Sphere tests and transforms.
#include "scene/sphere.h"

#include "scene/matrix_math.h"

Sphere::Sphere(const Vec3& c, float r) : centre(c), radius(r) { centre.z = 0.0f; }

bool Sphere::Intersects(const Sphere& other, Vec3& delta, float& distance) const {
  delta = other.centre - centre;
  distance = Length(delta);
  return distance < radius + other.radius;
}

// The radius follows the image of the +x surface point, so a rotation keeps it and a scale
// along x scales it.
void Sphere::Transform(const Mat4& m) {
  Vec3 surface{centre.x + radius, centre.y, centre.z};
  Vec3TransformCoord(&centre, &centre, &m);
  Vec3TransformCoord(&surface, &surface, &m);
  radius = Length(centre - surface);
}
