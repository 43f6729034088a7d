// Builders for the field's furniture: ball, field, flash, goal posts and bomb splats.
#pragma once

#include <memory>
#include <span>

#include "base/vec3.h"

class DiscNode;
class PointNode;
class RectangleNode;
class ShapeNode;

// The field rectangle as read back from its centre and corner, with its centre line.
struct FieldBounds {
  float xmin = 0.0f;
  float xmax = 0.0f;
  float ymin = 0.0f;
  float ymax = 0.0f;
  float mid = 0.0f;
};

// Expects a freshly constructed node each.
void BuildBall(DiscNode& ball);
void BuildField(RectangleNode& field);
void BuildFlash(RectangleNode& flash);
// A field without both points reads as all zero.
FieldBounds ReadFieldBounds(ShapeNode& field);
// The four red posts at the corners of the two goal mouths, placed from the field's points.
void PlaceGoalPosts(std::span<PointNode, 4> posts, ShapeNode& field);
// A splat centred on at; the caller hands it to the group that keeps the splats.
std::unique_ptr<RectangleNode> MakeSplat(const Vec3& at);
