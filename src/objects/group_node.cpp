// Group drawing, sphere gathering and ownership of its nodes.
#include "objects/group_node.h"

#include "scene/sphere_set.h"

GroupNode::~GroupNode() { DeleteNodes(); }

void GroupNode::AddNode(SceneNode* node) { nodes.push_back(node); }

void GroupNode::DeleteNodes() {
  if (ownsNodes) {
    for (SceneNode* node : nodes) delete node;
  }
  std::vector<SceneNode*>().swap(nodes);
}

// Later nodes cover earlier ones; the group sets no state and no transform of its own.
void GroupNode::Draw(gfx::DrawContext& context) {
  if (nodes.empty()) return;
  if (!IsDrawable()) return;
  for (SceneNode* node : nodes) node->Draw(context);
  if (AreSpheresShown()) {
    SphereSet spheres;
    GetSpheres(spheres);
    spheres.Draw(context);
  }
}

void GroupNode::DrawSpheres(gfx::DrawContext& context) {
  for (SceneNode* node : nodes) node->DrawSpheres(context);
}

// Each node only appends, so gathering straight into out gives the same set as gathering every
// node into a set of its own and appending that, without the allocations.
void GroupNode::GetSpheres(SphereSet& out) {
  for (SceneNode* node : nodes) node->GetSpheres(out);
}
