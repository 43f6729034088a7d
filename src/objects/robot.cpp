// Robot assembly, the player's commands, the per-step animation and the world collision outline.
#include "objects/robot.h"

#include <cmath>

#include "objects/bar_node.h"
#include "scene/disc_node.h"
#include "objects/group_node.h"
#include "objects/rectangle_node.h"
#include "objects/texture_numbers.h"
#include "base/angles.h"
#include "base/matrix_stack.h"
#include "scene/sphere_set.h"
#include "rules/match_rules.h"

namespace {

constexpr Vec3 kRadarPivot{2.5f, 3.0f, 0.0f};
// The body's rectangle by its centre, which is also the body's pivot, and one corner.
constexpr Vec3 kBodyCentre{2.5f, 4.0f, 0.0f};
constexpr Vec3 kBodyCorner{5.314f, 7.0f, 0.0f};
constexpr gfx::ShadeMode kFlat = gfx::ShadeMode::Flat;

constexpr float kBodyColor[4] = {0.0f, 0.4f, 0.2f, 0.0f};
constexpr float kKickerEdgeColor[4] = {0.0f, 0.4f, 0.9f, 0.0f};
// The colours of the two light discs, named for the hue they pack to. Each light's picture replaces its
// colour, so the red light's blue and the blue light's red never show.
constexpr float kBlueDiscColor[4] = {0.3f, 0.2f, 0.9f, 0.0f};
constexpr float kRedDiscColor[4] = {0.9f, 0.2f, 0.2f, 0.0f};
constexpr float kRadarColor[4] = {0.3f, 0.2f, 0.2f, 0.0f};

constexpr float kRadarDegreesPerTick = 9.0f;

// A part of the robot: a game object whose model is an owning group.
GameObject* NewPart(int drawLayer, const Vec3& pivot, GroupNode*& group) {
  auto* part = new GameObject(drawLayer);
  group = new GroupNode(true);
  part->SetModel(group);
  part->body.SetPivot(pivot);
  return part;
}

// Every picture of the robot is flat-shaded, textured and blended; points first, then the look.
template <typename Node>
Node* NewPicture(GroupNode& group, const Vec3& centre, const Vec3& corner, const float color[4], int texture) {
  auto* node = new Node();
  node->SetStart(centre);
  node->AddPoint(corner);
  node->SetShadeMode(kFlat);
  node->SetColor(color);
  group.AddNode(node);
  node->EnableAlphaBlend();
  node->EnableTexture();
  node->SetTextureIndex(texture);
  return node;
}

GameObject* NewLight(const Vec3& centre, const Vec3& rim, const float color[4], int texture) {
  GroupNode* group = nullptr;
  GameObject* light = NewPart(GameObject::kDefaultDrawLayer, centre, group);
  NewPicture<DiscNode>(*group, centre, rim, color, texture);
  return light;
}

// The body's picture in player 2's paint; the wreck is burnt alike for both.
int InPaint(int picture, Robot::Paint paint) {
  if (paint == Robot::Paint::Player1) return picture;
  switch (picture) {
    case kTextureRobot: return kTextureRobot2;
    case kTextureLeft: return kTextureLeft2;
    case kTextureRight: return kTextureRight2;
    default: return picture;
  }
}

float PlanarSpeed(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

const Vec3 Robot::kRadarCentre{kRadarPivot.x - 0.05f, kRadarPivot.y + 0.16f, 0.0f};
const Vec3 Robot::kRadarCorner{kRadarPivot.x + 1.0f, kRadarPivot.y + 0.5f, 0.0f};
const Vec3 Robot::kBodyHalfSize{kBodyCorner.x - kBodyCentre.x, kBodyCorner.y - kBodyCentre.y, 0.0f};

Robot::Robot() {
  GroupNode* group = nullptr;
  radar = NewPart(GameObject::kDefaultDrawLayer, kRadarPivot, group);
  NewPicture<RectangleNode>(*group, kRadarCentre, kRadarCorner, kRadarColor, kTextureRadar);

  kicker = NewPart(1, Vec3{2.5f, 5.0f, 0.0f}, group);
  NewPicture<RectangleNode>(*group, Vec3{2.5f, 6.58f, 0.0f}, Vec3{5.0f, 8.1f, 0.0f}, kBodyColor, kTextureBumper);
  kickerQuadB = NewPicture<BarNode>(*group, Vec3{2.5f, 7.6f, 0.0f}, Vec3{5.0f, 8.1f, 0.0f}, kKickerEdgeColor,
                                    kTextureTransparent);
  kickerQuadA = NewPicture<RectangleNode>(*group, Vec3{2.5f, 6.1f, 0.0f}, Vec3{3.2f, 7.1f, 0.0f},
                                          kKickerEdgeColor, kTextureTransparent);

  redLight = NewLight(Vec3{0.4f, 7.8f, 0.0f}, Vec3{0.45f, 8.0f, 0.0f}, kBlueDiscColor, kTextureLightR);
  blueLight = NewLight(Vec3{4.6f, 7.8f, 0.0f}, Vec3{4.65f, 8.0f, 0.0f}, kRedDiscColor, kTextureLightB);

  auto* bodyGroup = new GroupNode(true);
  SetModel(bodyGroup);
  body.SetPivot(kBodyCentre);
  bodyQuad = NewPicture<RectangleNode>(*bodyGroup, kBodyCentre, kBodyCorner, kBodyColor, kTextureRobot);

  AddChild(kicker);
  kicker->AddChild(redLight);
  kicker->AddChild(blueLight);
  AddChild(radar);

  body.SetPivot(kBodyCentre);
  body.SetPosition(0.0f, -8.0f, 0.0f);
}

Robot::~Robot() = default;

Vec3 Robot::Heading() const {
  const float a = body.angle + kHalfPi;
  return Vec3{std::cos(a), std::sin(a), 0.0f};
}

// The body turns about its pivot, the rectangle's centre, and is never scaled.
Vec3 Robot::ToBodyFrame(const Vec3& field) const {
  return ToBodyAxes(Vec3{field.x - (body.position.x + body.pivot.x), field.y - (body.position.y + body.pivot.y), 0.0f});
}

Vec3 Robot::FromBodyFrame(const Vec3& local) const {
  const Vec3 turned = FromBodyAxes(local);
  return Vec3{body.position.x + body.pivot.x + turned.x, body.position.y + body.pivot.y + turned.y, 0.0f};
}

Vec3 Robot::ToBodyAxes(const Vec3& v) const {
  const float c = std::cos(body.angle);
  const float s = std::sin(body.angle);
  return Vec3{c * v.x + s * v.y, c * v.y - s * v.x, 0.0f};
}

Vec3 Robot::FromBodyAxes(const Vec3& v) const {
  const float c = std::cos(body.angle);
  const float s = std::sin(body.angle);
  return Vec3{c * v.x - s * v.y, s * v.x + c * v.y, 0.0f};
}

void Robot::Thrust(float direction) {
  const Vec3 h = Heading();
  const Vec3& v = velocity;
  const float s = PlanarSpeed(v);
  const float d = h.x * v.x + h.y * v.y;
  // A thrust lines the velocity up with the robot's axis and drops any sideways drift.
  const float sign = d >= 0.0f ? 1.0f : -1.0f;
  const float speed = s + sign * direction * rules::kThrustStep;
  SetVelocity(Vec3{sign * h.x * speed, sign * h.y * speed, v.z});
}

void Robot::ThrustForward() { Thrust(1.0f); }
void Robot::ThrustBackward() { Thrust(-1.0f); }

void Robot::Turn(float direction) {
  const Vec3 v = velocity;
  const float s = PlanarSpeed(v);
  if (s <= rules::kRestSpeed) return;  // a robot at rest cannot turn
  const Vec3 h0 = Heading();
  const float d = h0.x * v.x + h0.y * v.y;
  const float t = rules::kTurnDegreesPerSpeed * s;
  float k = s;
  if (d >= 0.0f) {
    body.RotateDegrees(direction * t);
  } else {
    body.RotateDegrees(-direction * t);
    k = -s;
  }
  // The velocity follows the new heading one tick late: it takes the heading from before the turn.
  SetVelocity(Vec3{h0.x * k, h0.y * k, v.z / Length(v)});
}

void Robot::TurnLeft() {
  turningLeft = true;
  Turn(1.0f);
}

void Robot::TurnRight() {
  turningRight = true;
  Turn(-1.0f);
}

void Robot::Kick() {
  kicker->body.SetPosition(0.0f, 0.6f, 0.0f);
  kicking = true;
  kickTimer = rules::kKickTicks;
}

void Robot::SetTrashed(bool trashed) {
  alive = !trashed;
  if (!trashed) return;
  bodyQuad->SetTextureIndex(kTextureTrashed);
  SetVelocity(Vec3{0.0f, 0.0f, 0.0f});
}

void Robot::Draw(gfx::DrawContext& context) {
  const int picture = bodyQuad->textureIndex;
  bodyQuad->textureIndex = InPaint(picture, paint_);
  GameObject::Draw(context);
  bodyQuad->textureIndex = picture;
}

void Robot::Animate() {
  if (!alive) {
    bodyQuad->SetTextureIndex(kTextureTrashed);
    return;
  }
  radar->body.RotateDegrees(kRadarDegreesPerTick);
  const float s = std::sin(radar->body.angle);
  redLight->body.SetScale(1.5f + s, 1.5f + s, 0.0f);
  blueLight->body.SetScale(1.5f - s, 1.5f - s, 0.0f);

  if (kicking) {
    --kickTimer;
    if (kickTimer > rules::kKickOutUntil) kicker->body.TranslateY(0.3f);
    if (kickTimer < rules::kKickBackBelow) {
      kicker->body.TranslateY(-0.1f);
      if (kicker->body.position.y <= 0.0f) kicking = false;
    }
  }

  int picture = kTextureRobot;
  if (turningLeft) {
    picture = kTextureLeft;
  } else if (turningRight) {
    picture = kTextureRight;
  }
  bodyQuad->SetTextureIndex(picture);
}

void Robot::ApplyFriction() { SetVelocity(velocity * rules::kRobotFriction); }

void Robot::Recoil() {
  if (kickTimer <= rules::kKickOutUntil) return;
  const Vec3 h = Heading();
  body.position = Vec3{body.position.x - h.x * rules::kRecoil, body.position.y - h.y * rules::kRecoil, 0.0f};
}

// Kicker spheres first, body spheres last: the order decides ties in the contact search. They are
// gathered straight into out and transformed in place, which is the same as gathering them into
// three sets of their own, transforming those and appending them, but allocates nothing.
void Robot::GetWorldSpheres(SphereSet& out) {
  const std::size_t kickerFirst = out.Size();
  kickerQuadA->GetSpheres(out);
  kickerQuadB->GetSpheres(out);
  const std::size_t bodyFirst = out.Size();
  bodyQuad->GetSpheres(out);

  MatrixStack& stack = outlineTransforms_;
  stack.Push();
  body.ApplyTransform(stack);
  out.Transform(stack.Top(), bodyFirst, out.Size());
  kicker->body.ApplyTransform(stack);
  out.Transform(stack.Top(), kickerFirst, bodyFirst);
  stack.Pop();
}
