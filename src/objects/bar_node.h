// A rectangle that reports a row of spheres along x instead of a grid: the kicker's striking edge.
#pragma once

#include "objects/rectangle_node.h"

class BarNode : public RectangleNode {
 public:
  BarNode() = default;

  ~BarNode() override;
  void GetSpheres(SphereSet& out) override;

  int sphereCount = 15;
};
