// Root of the drawable node hierarchy: visibility, the sphere-debugging switch, Draw and GetSpheres.
#pragma once

class SphereSet;

// Virtual operations are declared in their fixed slot order; derived kinds override, never reorder.
class SceneNode {
 public:
  SceneNode() = default;
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;

  virtual void Show() { visible = true; }                    // slot 0
  virtual void Hide() { visible = false; }                   // slot 1
  virtual bool IsVisible() { return visible; }               // slot 2
  virtual void ShowSpheres() { showSpheres = true; }         // slot 3
  virtual void HideSpheres() { showSpheres = false; }        // slot 4
  virtual bool AreSpheresShown() { return showSpheres; }     // slot 5
  virtual void DrawSpheres();                                // slot 6
  virtual void Draw() = 0;                                   // slot 7
  virtual bool IsDrawable() { return IsVisible(); }          // slot 8
  virtual ~SceneNode() = default;                            // slot 9
  virtual void GetSpheres(SphereSet& out) = 0;               // slot 10

  bool visible = true;
  bool showSpheres = false;
};
