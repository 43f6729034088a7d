// Bomber assembly, heading, launch and the bomb drop timer.
#include "objects/bomber.h"

#include <cmath>
#include <cstdlib>

#include "objects/group_node.h"
#include "objects/rectangle_node.h"
#include "objects/texture_numbers.h"
#include "rules/match_rules.h"

namespace {

// Assembles a bomber from two child layers, shadow and plane, and times its bombs. SetHeading has
// to precede Launch, which reads its course from the plane's angle and sets the first countdown.
// TickDropTimer then counts one step per call and reports a release through dropBomb.
constexpr float kPictureColor[4] = {0.0f, 0.4f, 0.2f, 0.0f};
constexpr gfx::ShadeMode kFlat = gfx::ShadeMode::Flat;

// A child of the bomber holding one flat, blended picture centred on its pivot.
GameObject* NewLayer(int drawLayer, const Vec3& centre, const Vec3& corner, int texture, RectangleNode*& picture) {
  auto* layer = new GameObject(drawLayer);
  auto* group = new GroupNode(true);
  layer->SetModel(group);
  // Pivot and picture share one centre, so the layer turns in place instead of swinging round.
  layer->body.SetPivot(centre);
  picture = new RectangleNode();
  picture->SetStart(centre);
  picture->AddPoint(corner);
  picture->SetShadeMode(kFlat);
  picture->SetColor(kPictureColor);
  group->AddNode(picture);
  picture->EnableAlphaBlend();
  picture->EnableTexture();
  picture->SetTextureIndex(texture);
  return layer;
}

}  // namespace

Bomber::Bomber() {
  RectangleNode* shadowQuad = nullptr;
  // Same size as the plane but 2 lower in y, which sets the shadow apart from it.
  shadow = NewLayer(1, Vec3{5.0f, 5.0f, 0.0f}, Vec3{10.0f, 9.245f, 0.0f}, kTextureBomberShadow, shadowQuad);
  plane = NewLayer(GameObject::kDefaultDrawLayer, Vec3{5.0f, 7.0f, 0.0f}, Vec3{10.0f, 11.245f, 0.0f},
                   kTextureBomber, planeQuad);
  SetModel(new GroupNode(true));
  AddChild(shadow);
  AddChild(plane);
}

Bomber::~Bomber() = default;

void Bomber::SetHeading(float degrees) {
  plane->body.SetAngleDegrees(degrees);
  shadow->body.SetAngleDegrees(degrees);
}

void Bomber::Launch() {
  const float course = plane->body.angle + rules::kBomberCourseOffset;
  SetVelocity(Vec3{rules::kBomberSpeed * std::cos(course), rules::kBomberSpeed * std::sin(course), 0.0f});
  // The wait grows with sideways speed: velocity.x of 0.25 or -0.25 gives 30 + 20 = 50 ticks, and
  // straight up or down gives about 20.
  dropTimer = std::abs(static_cast<int>(velocity.x * 120.0f)) + 20;
}

void Bomber::TickDropTimer() {
  --dropTimer;
  dropBomb = dropTimer < 1;
  // Reloading on the release tick makes the next call clear dropBomb, as long as the interval is
  // above 1.
  if (dropBomb) dropTimer = rules::kBombInterval;
}
