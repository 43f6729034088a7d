// An ordered list of nodes drawn together in one frame; the model of every game object.
#pragma once

#include <vector>

#include "scene/scene_node.h"

class GroupNode : public SceneNode {
 public:
  explicit GroupNode(bool ownsNodes_) : ownsNodes(ownsNodes_) {}

  void DrawSpheres(gfx::DrawContext& context) override;
  void Draw(gfx::DrawContext& context) override;
  ~GroupNode() override;
  void GetSpheres(SphereSet& out) override;

  // The caller passes a valid node; an owning group destroys it later.
  void AddNode(SceneNode* node);
  // Destroys the nodes when owning, in list order; the group stays usable.
  void DeleteNodes();

  // Owned only when ownsNodes is set, so these are plain pointers.
  std::vector<SceneNode*> nodes;
  bool ownsNodes;
};
