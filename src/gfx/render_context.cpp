// The shared rendering state.
#include "gfx/render_context.h"

#include "gfx/graphics.h"

RenderContext::GraphicsCreator RenderContext::graphicsCreator = nullptr;

RenderContext& RenderContext::Get() {
  static RenderContext instance;
  return instance;
}

void RenderContext::SetGraphicsCreator(GraphicsCreator creator) { graphicsCreator = creator; }

RenderContext::~RenderContext() { ReleaseAll(); }

bool RenderContext::Startup() {
  if (graphics == nullptr) {
    graphics = graphicsCreator != nullptr ? graphicsCreator() : nullptr;
    if (graphics == nullptr) return false;
  }
  matrixStack.LoadIdentity();
  return true;
}

void RenderContext::SetCurrentDevice(gfx::Device* d) {
  // Take the new reference first so that handing in the current device again is safe.
  if (d != nullptr) d->AddRef();
  gfx::SafeRelease(currentDevice);
  currentDevice = d;
}

void RenderContext::ReleaseAll() {
  gfx::SafeRelease(currentDevice);
  gfx::SafeRelease(graphics);
  matrixStack = MatrixStack();
}
