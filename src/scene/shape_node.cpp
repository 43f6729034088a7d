// Shape node state, device set-up, drawing sequence, default outline and point editing.
#include "scene/shape_node.h"

#include <cmath>

#include "gfx/device.h"
#include "gfx/draw_context.h"
#include "gfx/texture.h"
#include "scene/sphere_set.h"

// Holds the state shared by point-based shapes and fixes their drawing order: visibility check,
// device state, Render, then the optional collision outline. Derived kinds extend
// ApplyRenderStates by calling the base version first, and supply Render themselves. The point
// list is the only geometry, so the centre, default sphere, movement and bounds test are worked
// out from it on each call.
ShapeNode::~ShapeNode() = default;

void ShapeNode::Draw(gfx::DrawContext& context) {
  if (!IsDrawable()) return;
  ApplyRenderStates(context);
  Render(context);
  if (AreSpheresShown()) DrawSpheres(context);
}

// One sphere around the average of the points, reaching the farthest of them. Points (0, 0, 0) and
// (6, 8, 0) give centre (3, 4, 0), a largest square of 25 and radius 5.
void ShapeNode::GetSpheres(SphereSet& out) {
  if (points.empty()) return;
  Vec3 centre;
  GetCentre(centre);
  // A squared length, so the radius never drops below about 0.1, even for a single point.
  float largest = 0.01f;
  for (const Vec3& p : points) {
    const Vec3 d = p - centre;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared > largest) largest = squared;
  }
  out.Add(Sphere(centre, std::sqrt(largest)));
}

void ShapeNode::SetVelocity(const Vec3& v) { velocity = v; }
// Returns a reference, so callers can change the velocity in place.
Vec3& ShapeNode::GetVelocity() { return velocity; }

void ShapeNode::SetColor(const float c[4]) {
  for (int i = 0; i < 4; ++i) color[i] = c[i];
}
const ShapeNode::Rgba& ShapeNode::GetColor() { return color; }

void ShapeNode::EnableTexture() { textured = true; }
void ShapeNode::DisableTexture() { textured = false; }
bool ShapeNode::IsTextured() { return textured; }
void ShapeNode::SetTextureIndex(int index) { textureIndex = index; }
int ShapeNode::GetTextureIndex() { return textureIndex; }
void ShapeNode::EnableAlphaBlend() { alphaBlend = true; }
void ShapeNode::DisableAlphaBlend() { alphaBlend = false; }
bool ShapeNode::IsAlphaBlended() { return alphaBlend; }

void ShapeNode::ApplyRenderStates(gfx::DrawContext& context) {
  gfx::Device& device = context.device;
  device.SetVertexLayout(gfx::VertexLayout::PositionColourTwoTexCoords);

  const TextureList& textures = context.textures;
  const bool inSet = textureIndex >= 0 && static_cast<std::size_t>(textureIndex) < textures.size();
  if (textured && inSet) {
    const Texture* entry = textures[static_cast<std::size_t>(textureIndex)].get();
    if (entry != nullptr && entry->IsLoaded()) {
      entry->Bind(0);
    } else {
      // Its picture failed to load: the shape's own colours with its own blending, as with no pictures
      // at all, never the picture the last shape left bound.
      device.SetTexture(0, nullptr);
    }
    // Blending is written in both branches because device state carries over from the shape drawn
    // before.
    if (IsAlphaBlended()) {
      device.SetRenderState(gfx::AlphaBlend{true});
      device.SetRenderState(gfx::SourceBlend{gfx::BlendFactor::SourceAlpha});
      device.SetRenderState(gfx::DestinationBlend{gfx::BlendFactor::InverseSourceAlpha});
    } else {
      device.SetRenderState(gfx::AlphaBlend{false});
    }
  } else {
    // An untextured node is never blended, whatever alphaBlend says.
    device.SetTexture(0, nullptr);
    device.SetRenderState(gfx::AlphaBlend{false});
  }
}

void ShapeNode::SetStart(const Vec3& v) {
  if (points.empty()) {
    // Goes through the virtual AddPoint, so a derived kind's own rule for adding applies to the
    // first point too.
    AddPoint(v);
  } else {
    points[0] = v;
  }
}

void ShapeNode::AddPoint(const Vec3& v) { points.push_back(v); }

void ShapeNode::SetPoint(int index, const Vec3& v) {
  if (points.empty()) return;
  if (index >= 0 && index < PointCount()) {
    points[static_cast<std::size_t>(index)] = v;
  } else {
    // An index out of range edits the last point: with two points, both -1 and 5 write point 1.
    points.back() = v;
  }
}

std::optional<Vec3> ShapeNode::GetPoint(int index) {
  if (points.empty()) return std::nullopt;
  if (index >= 0 && index < PointCount()) return points[static_cast<std::size_t>(index)];
  return points.back();
}

void ShapeNode::GetCentre(Vec3& out) {
  out = Vec3{0.0f, 0.0f, 0.0f};
  // Leaves out at the origin for a node without points, and avoids dividing by zero.
  if (points.empty()) return;
  for (const Vec3& p : points) out = out + p;
  const float count = static_cast<float>(points.size());
  out = Vec3{out.x / count, out.y / count, out.z / count};
}

void ShapeNode::ApplyVelocity() {
  // Adds the whole velocity once per call, with no time step, so speed is in units per call.
  for (Vec3& p : points) p = p + velocity;
}

bool ShapeNode::IsOutside(float minX, float minY, float maxX, float maxY) {
  // Only point 0 is tested, whatever the shape's extent, and a point exactly on an edge counts as
  // inside. A node without points is never outside.
  if (points.empty()) return false;
  const Vec3& p = points[0];
  return p.x < minX || p.x > maxX || p.y > maxY || p.y < minY;
}

// These base setters ignore their argument and the getters report shared constants; a kind that
// has the property overrides both, as ShadedShapeNode does for shade mode.
void ShapeNode::SetPointSize(float) {}
float ShapeNode::GetPointSize() { return kSharedPointSize; }
void ShapeNode::SetShadeMode(gfx::ShadeMode) {}
gfx::ShadeMode ShapeNode::GetShadeMode() { return kSharedShadeMode; }
void ShapeNode::SetFillMode(gfx::FillMode) {}
gfx::FillMode ShapeNode::GetFillMode() { return kSharedFillMode; }
