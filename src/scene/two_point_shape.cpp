// Two-point editing rules.
#include "scene/two_point_shape.h"

// Edits a shape through its first point, the anchor, and an optional second one.
void TwoPointSetStart(ShapeNode& node, const Vec3& v) {
  node.ShapeNode::SetStart(v);
  if (node.points.size() == 2) node.points[1] = v;
}

void TwoPointAddPoint(ShapeNode& node, const Vec3& v) {
  if (node.points.size() < 2) {
    node.points.push_back(v);
  } else {
    node.points[1] = v;
  }
}

void TwoPointMoveTo(ShapeNode& node, const Vec3& v) {
  if (node.points.empty()) return;
  // Point 1 moves first because the offset needs the old point 0.
  if (node.points.size() >= 2) node.points[1] = node.points[1] + (v - node.points[0]);
  node.points[0] = v;
}
