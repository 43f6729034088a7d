// Root of the drawable node hierarchy: visibility, the sphere-debugging switch, Draw and GetSpheres.
#pragma once

class SphereSet;
namespace gfx {
struct DrawContext;
}  // namespace gfx

// Virtual operations are declared in their fixed slot order; derived kinds override, never reorder.
class SceneNode {
 public:
  SceneNode() = default;
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;

  virtual void Show() { visible = true; }
  virtual void Hide() { visible = false; }
  virtual bool IsVisible() { return visible; }
  virtual void ShowSpheres() { showSpheres = true; }
  virtual void HideSpheres() { showSpheres = false; }
  virtual bool AreSpheresShown() { return showSpheres; }
  virtual void DrawSpheres(gfx::DrawContext& context);
  virtual void Draw(gfx::DrawContext& context) = 0;
  virtual bool IsDrawable() { return IsVisible(); }
  virtual ~SceneNode() = default;
  virtual void GetSpheres(SphereSet& out) = 0;

  bool visible = true;
  bool showSpheres = false;
};
