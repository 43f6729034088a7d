// A player's robot: body, kicker with two lights, radar; its commands, animation and collision outline.
#pragma once

#include "scene/game_object.h"
#include "base/matrix_stack.h"
#include "base/vec3.h"

class BarNode;
class RectangleNode;
class SphereSet;

class Robot : public GameObject {
 public:
  // Whose paint the robot is drawn in. Only the pictures drawn change: the match keeps player 1's
  // picture numbers for both robots, so states and hashes are the same whatever the paint.
  enum class Paint { Player1, Player2 };

  // The radar rectangle's two points, derived once from the radar's pivot.
  static const Vec3 kRadarCentre;
  static const Vec3 kRadarCorner;

  Robot();
  ~Robot() override;

  // Unit vector of the robot's +y axis after its rotation.
  Vec3 Heading() const;

  // Half the body's width and length: its rectangle about the body's pivot, without the kicker.
  static const Vec3 kBodyHalfSize;
  // A point on the field as the body sees it, from the body's centre with y along the heading; and back.
  Vec3 ToBodyFrame(const Vec3& field) const;
  Vec3 FromBodyFrame(const Vec3& local) const;
  // A direction (a velocity) turned into the body's axes; and back.
  Vec3 ToBodyAxes(const Vec3& v) const;
  Vec3 FromBodyAxes(const Vec3& v) const;

  void ThrustForward();
  void ThrustBackward();
  void TurnLeft();
  void TurnRight();
  void Kick();
  void SetTrashed(bool trashed);
  void SetPaint(Paint paint) { paint_ = paint; }
  Paint GetPaint() const { return paint_; }
  // Draws the robot as GameObject::Draw does, with its body's picture in the robot's paint.
  void Draw(gfx::DrawContext& context);

  void Animate();
  void ApplyFriction();
  void Recoil();
  // Appends the kicker's spheres (A, then B) and then the body's, in world coordinates.
  void GetWorldSpheres(SphereSet& out);

  // Views into the object tree, which owns every part.
  GameObject* kicker = nullptr;
  GameObject* redLight = nullptr;
  GameObject* blueLight = nullptr;
  GameObject* radar = nullptr;
  bool alive = true;
  bool kicking = false;
  bool turningLeft = false;
  bool turningRight = false;
  int kickTimer = 0;
  RectangleNode* bodyQuad = nullptr;
  RectangleNode* kickerQuadA = nullptr;
  BarNode* kickerQuadB = nullptr;

 private:
  // +1 turns counter-clockwise (left) when moving forward; mirrored when moving backward.
  void Turn(float direction);
  // Speed change along the heading: +1 speeds up forward, -1 backward.
  void Thrust(float direction);

  Paint paint_ = Paint::Player1;
  // The outline's own transforms, the identity between uses, so no drawing is needed to collide; kept
  // rather than made per step so that a step allocates nothing.
  MatrixStack outlineTransforms_;
};
