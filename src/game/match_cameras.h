// What the tick moves on screen: the field view's opening zoom and the two player views' centres.
#pragma once

class MatchCameras {
 public:
  virtual ~MatchCameras() = default;
  // The field view's requested rectangle, in field units.
  virtual void SetFieldExtents(float left, float bottom, float right, float top) = 0;
  // Centre the player-1 (left) or player-2 (right) view on (x, y), keeping its visible size.
  virtual void CentreLeftView(float x, float y) = 0;
  virtual void CentreRightView(float x, float y) = 0;
};
