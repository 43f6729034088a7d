// The shared rendering state.
#include "gfx/render_context.h"

#include <cstdio>

#include "gfx/graphics.h"

// Keeps one owned reference each on the graphics object and the current device, and gives both
// back in ReleaseAll, which the destructor also runs. While there is no graphics object, Startup
// fails unless a creator has been installed.
RenderContext::GraphicsCreator RenderContext::graphicsCreator = nullptr;

RenderContext& RenderContext::Get() {
  static RenderContext instance;
  return instance;
}

void RenderContext::SetGraphicsCreator(GraphicsCreator creator) { graphicsCreator = creator; }

RenderContext::~RenderContext() { ReleaseAll(); }

bool RenderContext::Startup() {
  // A repeated Startup keeps the graphics object it has and only resets the matrix stack.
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
  namedMissingPictures_.clear();
}

void RenderContext::NameMissingPictures(const std::vector<std::string>& files) {
  std::string line;
  for (const std::string& file : files) {
    // insert reports false for a known name, so a file listed twice in one call is also named
    // once.
    if (!namedMissingPictures_.insert(file).second) continue;
    line += line.empty() ? file : ", " + file;
  }
  if (line.empty()) return;
  std::fprintf(stderr, "gridbrawl: pictures that could not be loaded, drawn without them: %s\n", line.c_str());
}
