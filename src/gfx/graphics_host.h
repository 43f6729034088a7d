// What the views of one game share: the graphics object that makes their devices, and the notices of
// pictures that could not be loaded.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gfx/graphics.h"

class GraphicsHost {
 public:
  // Makes the graphics object; the platform hands in the real one, tests a recording one.
  using GraphicsCreator = std::function<gfx::Ref<gfx::Graphics>()>;

  explicit GraphicsHost(GraphicsCreator creator = nullptr) : creator_(std::move(creator)) {}
  GraphicsHost(const GraphicsHost&) = delete;
  GraphicsHost& operator=(const GraphicsHost&) = delete;

  // Makes the graphics object once; false when there is no creator or it made nothing.
  bool Startup();
  gfx::Graphics* GetGraphics() const { return graphics_.get(); }
  // Names on standard error, in one line, the pictures of files that were not named before while this
  // host lived: the three views load the same set, and a player needs to read of a file only once.
  void NameMissingPictures(const std::vector<std::string>& files);

 private:
  GraphicsCreator creator_;
  gfx::Ref<gfx::Graphics> graphics_;
  std::set<std::string> namedMissingPictures_;
};
