// A drawable node made of an ordered list of points, with colour, texture, blending and a velocity.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gfx/render_state.h"
#include "scene/scene_node.h"
#include "base/vec3.h"

// Slots 11 to 38 follow SceneNode's 0 to 10 in declaration order; kinds override, never reorder.
class ShapeNode : public SceneNode {
 public:
  // What a node reports for the properties its kind does not have; never written.
  static constexpr float kSharedPointSize = 0.0f;
  static constexpr gfx::ShadeMode kSharedShadeMode = gfx::ShadeMode::Gouraud;
  static constexpr gfx::FillMode kSharedFillMode = gfx::FillMode::Solid;

  // Red, green, blue and alpha, each 0 to 1.
  using Rgba = float[4];

  ShapeNode() = default;

  void Draw(gfx::DrawContext& context) override;
  ~ShapeNode() override;
  void GetSpheres(SphereSet& out) override;
  virtual void SetVelocity(const Vec3& v);
  virtual Vec3& GetVelocity();
  virtual void SetColor(const float c[4]);
  virtual const Rgba& GetColor();
  virtual void EnableTexture();
  virtual void DisableTexture();
  virtual bool IsTextured();
  virtual void SetTextureIndex(int index);
  virtual int GetTextureIndex();
  virtual void EnableAlphaBlend();
  virtual void DisableAlphaBlend();
  virtual bool IsAlphaBlended();
  virtual void ApplyRenderStates(gfx::DrawContext& context);
  virtual void Render(gfx::DrawContext& context) = 0;
  virtual void SetStart(const Vec3& v);
  virtual void AddPoint(const Vec3& v);
  virtual void SetPoint(int index, const Vec3& v);
  // The point at index (the last one for an index out of range); none on a node without points.
  virtual std::optional<Vec3> GetPoint(int index);
  virtual void GetCentre(Vec3& out);
  virtual void ApplyVelocity();
  virtual bool IsOutside(float minX, float minY, float maxX, float maxY);
  virtual void MoveTo(const Vec3& v) = 0;
  virtual void SetPointSize(float size);
  virtual float GetPointSize();
  virtual void SetShadeMode(gfx::ShadeMode mode);
  virtual gfx::ShadeMode GetShadeMode();
  virtual void SetFillMode(gfx::FillMode mode);
  virtual gfx::FillMode GetFillMode();

  int PointCount() const { return static_cast<int>(points.size()); }

  Vec3 velocity{0.0f, 0.0f, 0.0f};
  Rgba color = {0.3f, 0.2f, 0.2f, 0.0f};
  bool textured = false;
  int textureIndex = -1;
  bool alphaBlend = false;
  std::vector<Vec3> points;
};
