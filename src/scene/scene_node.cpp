// Debug drawing of a node's own collision outline.
#include "scene/scene_node.h"

#include "scene/sphere_set.h"

void SceneNode::DrawSpheres(gfx::DrawContext& context) {
  SphereSet spheres;
  GetSpheres(spheres);
  spheres.Draw(context);
}
