// A view that draws the World; a player view also zooms when the mouse is dragged sideways in it.
#pragma once

#include "views/device_viewport.h"
#include "gfx/texture.h"  // the texture set's entries must be complete wherever a view is made
#include "base/linear_map.h"

class World;

// The button bits of the mouse flags the window passes.
constexpr unsigned kMouseLeftButton = 0x1;
constexpr unsigned kMouseRightButton = 0x2;
constexpr unsigned kMouseMiddleButton = 0x10;
constexpr unsigned kMouseButtons = kMouseLeftButton | kMouseRightButton | kMouseMiddleButton;

class GameView : public DeviceViewport {
 public:
  // Half the width of the band around the press point over which the zoom runs from 1.8 to 0.2.
  static constexpr float kDragBand = 80.0f;
  static constexpr float kWidestZoom = 1.8f;
  static constexpr float kNarrowestZoom = 0.2f;
  // However often it is zoomed, a view keeps its robot in sight: its shorter side never below a
  // few units (the robot, some 6 units long, fills it), its longer side never beyond the whole
  // field (88 units wide) with its walls.
  static constexpr float kClosestSpan = 4.0f;
  static constexpr float kFarthestSpan = 100.0f;

  void DrawScene() override;
  // A press of any button starts a drag zoom; the release of the last button held ends it.
  void OnMouseButton(bool down, unsigned flags, int x, int y) override;
  // With the left button held during a drag that a press in this view began: the zoom for the
  // mouse's horizontal position.
  void OnMouseMove(unsigned flags, int x, int y) override;
  // factor times the size at the press, about the current centre, within the spans above.
  void ZoomAboutCentre(float factor);

  World* world = nullptr;  // not owned
  LinearMap zoomMap;
  float dragWidth = 0.0f;
  float dragHeight = 0.0f;
  // A drag reaches a view that did not see its press when it began over the margin or another
  // window; its zoom map is then stale or unset, so only a press here lets moves zoom.
  bool dragging = false;

 private:
  float LimitedFactor(float factor) const;
};
