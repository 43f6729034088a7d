// Game object ownership and recursive drawing under the frame's transform stack.
#include "scene/game_object.h"

#include "gfx/device.h"
#include "gfx/draw_context.h"
#include "base/matrix_stack.h"

// Draws a tree of owned objects, each under its parent's transform, with low-layer children before
// the model and the others after it.
GameObject::~GameObject() {
  model.reset();
  for (auto& child : children) child.reset();
  children.clear();
}

void GameObject::SetModel(SceneNode* node) {
  // Resetting a unique_ptr to the pointer it already holds would delete the node and leave it
  // dangling.
  if (node == model.get()) return;
  model.reset(node);
}

void GameObject::AddChild(GameObject* child) { children.emplace_back(child); }

void GameObject::DrawChildren(gfx::DrawContext& context, bool belowModel) {
  for (auto& child : children) {
    if ((child->drawLayer < kDefaultDrawLayer) == belowModel) child->Draw(context);
  }
}

void GameObject::Draw(gfx::DrawContext& context) {
  MatrixStack& stack = context.transforms;
  stack.Push();
  body.ApplyTransform(stack);
  context.device.SetTransform(gfx::TransformSlot::World, stack.Top());

  DrawChildren(context, true);
  if (model) model->Draw(context);
  DrawChildren(context, false);

  stack.Pop();
  // Puts the parent's matrix back on the device, since its model may be drawn next.
  context.device.SetTransform(gfx::TransformSlot::World, stack.Top());
}
