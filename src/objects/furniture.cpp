// Furniture set-up, in the order the world's construction runs it.
#include "objects/furniture.h"

#include "scene/disc_node.h"
#include "objects/point_node.h"
#include "objects/rectangle_node.h"
#include "objects/texture_numbers.h"
#include "rules/match_rules.h"

namespace {

constexpr float kBallColor[4] = {0.0f, 0.2f, 0.9f, 0.0f};
constexpr float kPostColor[4] = {0.9f, 0.2f, 0.2f, 0.0f};
constexpr float kPostSize = 2.3f;

}  // namespace

void BuildBall(DiscNode& ball) {
  ball.SetCircle(rules::kBallSpot, rules::kBallRadius);
  ball.SetColor(kBallColor);
}

void BuildField(RectangleNode& field) {
  field.SetStart(Vec3{0.0f, 0.0f, 0.0f});
  field.AddPoint(Vec3{rules::kFieldHalfLength, rules::kFieldHalfDepth, 0.0f});
  field.EnableTexture();
  field.EnableAlphaBlend();
  field.SetTextureIndex(kTextureField);
  // The quad is laid out around the origin first and put in its place last, once both points
  // exist.
  field.MoveTo(Vec3{0.0f, rules::kFieldCentreY, 0.0f});
}

void BuildFlash(RectangleNode& flash) {
  flash.SetStart(Vec3{0.0f, 0.0f, 0.0f});
  // Half-extents from the centre: the flash covers 100 by 50. It starts with the transparent
  // picture.
  flash.AddPoint(Vec3{50.0f, 25.0f, 0.0f});
  flash.EnableAlphaBlend();
  flash.EnableTexture();
  flash.SetTextureIndex(kTextureTransparent);
  flash.MoveTo(Vec3{0.0f, -8.0f, 0.0f});
}

FieldBounds ReadFieldBounds(ShapeNode& field) {
  FieldBounds b;
  // Both points are dereferenced below, so a shorter list has to leave here, with the zeroed
  // bounds.
  if (field.PointCount() < 2) return b;
  const Vec3 p0 = *field.GetPoint(0);
  const Vec3 p1 = *field.GetPoint(1);
  b.xmax = p1.x;
  // The corner lies half a width from the centre, so the far side is two halves back: centre 0 and
  // corner 10 give xmax 10 and xmin -10. This relies on the corner being to the upper right of the
  // centre; a corner on the other side would swap min and max.
  b.xmin = b.xmax - 2.0f * (p1.x - p0.x);
  b.ymax = p1.y;
  b.ymin = b.ymax - 2.0f * (p1.y - p0.y);
  b.mid = b.ymin + (b.ymax - b.ymin) * 0.5f;
  return b;
}

void PlaceGoalPosts(std::span<PointNode, 4> posts, ShapeNode& field) {
  const FieldBounds b = ReadFieldBounds(field);
  // The order is left low, left high, right low, right high. One inset serves both as the distance
  // from the end line and as half the goal mouth: with x from -10 to 10, mid -1 and an inset of 2,
  // the left posts stand at x -8, y -3 and 1.
  const Vec3 spots[4] = {
      {b.xmin + rules::kGoalPostInset, b.mid - rules::kGoalPostInset, 0.0f},
      {b.xmin + rules::kGoalPostInset, b.mid + rules::kGoalPostInset, 0.0f},
      {b.xmax - rules::kGoalPostInset, b.mid - rules::kGoalPostInset, 0.0f},
      {b.xmax - rules::kGoalPostInset, b.mid + rules::kGoalPostInset, 0.0f},
  };
  for (int i = 0; i < 4; ++i) {
    posts[i].SetColor(kPostColor);
    posts[i].SetPointSize(kPostSize);
    // A post that already has its point gets it replaced, so placing the posts again moves them.
    posts[i].AddPoint(spots[i]);
  }
}

std::unique_ptr<RectangleNode> MakeSplat(const Vec3& at) {
  auto splat = std::make_unique<RectangleNode>();
  splat->SetStart(Vec3{0.0f, 0.0f, 0.0f});
  splat->AddPoint(Vec3{2.0f, 1.94f, 0.0f});
  splat->EnableAlphaBlend();
  splat->EnableTexture();
  splat->SetTextureIndex(kTextureSplat);
  splat->MoveTo(at);
  return splat;
}
