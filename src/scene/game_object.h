// Base of the robots, the bomber and the banner: a body, a velocity, an owned model and owned children.
#pragma once

#include <memory>
#include <vector>

#include "scene/body.h"
#include "scene/scene_node.h"
#include "base/vec3.h"

namespace gfx {
struct DrawContext;
}  // namespace gfx

class GameObject {
 public:
  // Children drawn before the parent's model use a layer below this one.
  static constexpr int kDefaultDrawLayer = 2;

  GameObject() = default;
  explicit GameObject(int drawLayer_) : drawLayer(drawLayer_) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  // Model first, then the children in list order.
  virtual ~GameObject();

  void SetVelocity(const Vec3& v) { velocity = v; }
  Vec3& GetVelocity() { return velocity; }
  void Move() { body.Translate(velocity); }
  // Takes ownership; the old model is destroyed (unless it is the same node).
  void SetModel(SceneNode* node);
  SceneNode* GetModel() const { return model.get(); }
  // Takes ownership.
  void AddChild(GameObject* child);
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
  void Draw(gfx::DrawContext& context);

  Body body;
  std::unique_ptr<SceneNode> model;
  std::vector<std::unique_ptr<GameObject>> children;
  Vec3 velocity{0.0f, 0.0f, 0.0f};
  int drawLayer = kDefaultDrawLayer;

 private:
  void DrawChildren(gfx::DrawContext& context, bool belowModel);
};
