// Debug drawing of a collision sphere as a wireframe disc.
#include "objects/disc_node.h"
#include "render/device.h"
#include "scene/sphere.h"

void Sphere::Draw() const {
  static constexpr float kDebugColor[4] = {0.9f, 0.5f, 0.5f, 0.0f};
  DiscNode disc(centre, radius);
  disc.SetFillMode(static_cast<ShapeNode::Mode>(gfx::kFillWireframe));
  disc.SetShadeMode(static_cast<ShapeNode::Mode>(gfx::kShadeGouraud));
  disc.SetColor(kDebugColor);
  disc.Draw();
}
