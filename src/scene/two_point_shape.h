// Point editing shared by the kinds given by two points (centre plus rim point or corner).
#pragma once

#include "scene/shape_node.h"

// The shape collapses onto v; the caller gives the second point next.
void TwoPointSetStart(ShapeNode& node, const Vec3& v);
// Never more than two points: a third replaces point 1.
void TwoPointAddPoint(ShapeNode& node, const Vec3& v);
// Keeps size and orientation and puts point 0 on v.
void TwoPointMoveTo(ShapeNode& node, const Vec3& v);
