// The program-wide rendering state: the graphics object, the drawing view's device and textures, the stack.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/matrix_stack.h"

namespace gfx {
class Device;
class Graphics;
}  // namespace gfx
class Texture;

// A view's texture set; an entry may be null (its allocation failed) so numbers never shift.
using TextureList = std::vector<std::unique_ptr<Texture>>;

class RenderContext {
 public:
  // Makes the graphics object; the platform installs the real one, tests a recording one.
  using GraphicsCreator = gfx::Graphics* (*)();

  static RenderContext& Get();
  static void SetGraphicsCreator(GraphicsCreator creator);

  RenderContext() = default;
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;
  virtual ~RenderContext();

  bool Startup();
  // Holds one reference on d (and drops the one on the device it replaces).
  void SetCurrentDevice(gfx::Device* d);
  gfx::Device* GetCurrentDevice() const { return currentDevice; }
  gfx::Graphics* GetGraphics() const { return graphics; }
  MatrixStack& GetMatrixStack() { return matrixStack; }
  void ReleaseAll();
  // Names on standard error, in one line, the pictures of files that were not named before while this
  // context lived: the three views load the same set, and a player needs to read of a file only once.
  void NameMissingPictures(const std::vector<std::string>& files);

  gfx::Graphics* graphics = nullptr;
  gfx::Device* currentDevice = nullptr;
  const TextureList* currentTextures = nullptr;
  // Our own stack cannot fail to exist, so it lives from start to end and collision code can use it
  // without any graphics (the simulator, the tests).
  MatrixStack matrixStack;

 private:
  static GraphicsCreator graphicsCreator;
  std::set<std::string> namedMissingPictures_;
};
