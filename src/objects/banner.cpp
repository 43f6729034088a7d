// Banner assembly and its growth.
#include "objects/banner.h"

#include "objects/group_node.h"
#include "objects/rectangle_node.h"
#include "objects/texture_numbers.h"

namespace {
// Builds a one-picture model centred on its pivot and scales it through the body, with growth
// holding the current factor between calls.
constexpr float kGrowthStep = 0.2f;
}

Banner::Banner() {
  auto* group = new GroupNode(true);
  SetModel(group);
  picture = new RectangleNode();
  picture->SetStart(Vec3{0.0f, 0.0f, 0.0f});
  // A corner measured from the centre, so the picture is 3 wide and 2 high.
  picture->AddPoint(Vec3{1.5f, 1.0f, 0.0f});
  group->AddNode(picture);
  picture->EnableAlphaBlend();
  picture->EnableTexture();
  picture->SetTextureIndex(kTextureGoal);
  body.SetPivot(Vec3{0.0f, 0.0f, 0.0f});
}

Banner::~Banner() = default;

void Banner::SetImage(int i) {
  image = i;
  if (picture != nullptr && i != kNoImage) picture->SetTextureIndex(i);
}

void Banner::Grow() {
  // Five calls after a reset bring the factor from 1 to about 2; there is no upper limit here.
  growth += kGrowthStep;
  body.SetScale(growth, growth, 0.0f);
}

void Banner::ResetGrowth() {
  growth = 1.0f;
  body.SetScale(1.0f, 1.0f, 1.0f);
}
