// A view that draws the World; a player view also zooms when the mouse is dragged sideways in it.
#pragma once

#include "views/device_viewport.h"
#include "gfx/texture.h"  // the texture set's entries must be complete wherever a view is made
#include "base/linear_map.h"

class World;

// The left-button bit of the mouse flags the window passes.
constexpr unsigned kMouseLeftButton = 0x1;

class GameView : public DeviceViewport {
 public:
  // Half the width of the band around the press point over which the zoom runs from 1.8 to 0.2.
  static constexpr float kDragBand = 80.0f;
  static constexpr float kWidestZoom = 1.8f;
  static constexpr float kNarrowestZoom = 0.2f;

  void DrawScene() override;
  // A press of any button starts a drag zoom; a release does nothing.
  void OnMouseButton(bool down, unsigned flags, int x, int y) override;
  // With the left button held: the zoom for the mouse's horizontal position.
  void OnMouseMove(unsigned flags, int x, int y) override;
  // factor times the size at the press, about the current centre.
  void ZoomAboutCentre(float factor);

  World* world = nullptr;  // not owned
  LinearMap zoomMap;
  float dragWidth = 0.0f;
  float dragHeight = 0.0f;
};
