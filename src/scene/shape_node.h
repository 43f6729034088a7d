// A drawable node made of an ordered list of points, with colour, texture, blending and a velocity.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/scene_node.h"
#include "base/vec3.h"

// Slots 11 to 38 follow SceneNode's 0 to 10 in declaration order; kinds override, never reorder.
class ShapeNode : public SceneNode {
 public:
  // Shade and fill modes are 16-bit values, handed to the device zero-extended.
  using Mode = std::uint16_t;

  // What a node reports for the properties its kind does not have; never written.
  static constexpr float kSharedPointSize = 0.0f;
  static constexpr Mode kSharedShadeMode = 2;  // Gouraud
  static constexpr Mode kSharedFillMode = 3;   // solid

  ShapeNode() = default;

  void Draw() override;                                    // slot 7
  ~ShapeNode() override;                                   // slot 9
  void GetSpheres(SphereSet& out) override;                // slot 10
  virtual void SetVelocity(const Vec3& v);                 // slot 11
  virtual Vec3* GetVelocity();                             // slot 12
  virtual void SetColor(const float c[4]);                 // slot 13
  virtual float* GetColor();                               // slot 14
  virtual void EnableTexture();                            // slot 15
  virtual void DisableTexture();                           // slot 16
  virtual bool IsTextured();                               // slot 17
  virtual void SetTextureIndex(const int& index);          // slot 18
  virtual int* GetTextureIndex();                          // slot 19
  virtual void EnableAlphaBlend();                         // slot 20
  virtual void DisableAlphaBlend();                        // slot 21
  virtual bool IsAlphaBlended();                           // slot 22
  virtual void ApplyRenderStates();                        // slot 23
  virtual void Render() = 0;                               // slot 24
  virtual void SetStart(const Vec3& v);                    // slot 25
  virtual void AddPoint(const Vec3& v);                    // slot 26
  virtual void SetPoint(int index, const Vec3& v);         // slot 27
  // Null only on a node without points.
  virtual Vec3* GetPoint(int index);                       // slot 28
  virtual void GetCentre(Vec3& out);                       // slot 29
  virtual void ApplyVelocity();                            // slot 30
  virtual bool IsOutside(float minX, float minY, float maxX, float maxY);  // slot 31
  virtual void MoveTo(const Vec3& v) = 0;                  // slot 32
  virtual void SetPointSize(const float& size);            // slot 33
  virtual const float* GetPointSize();                     // slot 34
  virtual void SetShadeMode(const Mode& mode);             // slot 35
  virtual const Mode* GetShadeMode();                      // slot 36
  virtual void SetFillMode(const Mode& mode);              // slot 37
  virtual const Mode* GetFillMode();                       // slot 38

  int PointCount() const { return static_cast<int>(points.size()); }

  Vec3 velocity{0.0f, 0.0f, 0.0f};
  float color[4] = {0.3f, 0.2f, 0.2f, 0.0f};
  bool textured = false;
  int textureIndex = -1;
  bool alphaBlend = false;
  std::vector<Vec3> points;
};
