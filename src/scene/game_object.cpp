// Game object ownership and recursive drawing under the shared transform stack.
#include "scene/game_object.h"

#include "gfx/device.h"
#include "gfx/render_context.h"
#include "base/matrix_stack.h"

// Draws a tree of owned objects depth first. Each object applies its body on a pushed copy of the
// shared matrix, so children inherit the parent's transform.
GameObject::~GameObject() {
  model.reset();
  for (auto& child : children) child.reset();
  children.clear();
}

void GameObject::SetModel(SceneNode* node) {
  // Resetting to the pointer already held would delete the node and keep a dangling pointer.
  if (node == model.get()) return;
  model.reset(node);
}

void GameObject::AddChild(GameObject* child) { children.emplace_back(child); }

void GameObject::DrawChildren(bool belowModel) {
  for (auto& child : children) {
    if ((child->drawLayer < kDefaultDrawLayer) == belowModel) child->Draw();
  }
}

void GameObject::Draw() {
  RenderContext& context = RenderContext::Get();
  MatrixStack& stack = context.GetMatrixStack();
  stack.Push();
  body.ApplyTransform(stack);
  if (gfx::Device* device = context.GetCurrentDevice()) device->SetTransform(gfx::kTransformWorld, *stack.GetTop());

  DrawChildren(true);
  if (model) model->Draw();
  DrawChildren(false);

  stack.Pop();
  // The device keeps the last matrix set, so the parent's must be restored.
  if (gfx::Device* device = context.GetCurrentDevice()) device->SetTransform(gfx::kTransformWorld, *stack.GetTop());
}
