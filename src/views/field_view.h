// The view of the whole field: no drag zoom, and it keeps the two player views on their robots.
#pragma once

#include "game/match_cameras.h"
#include "views/game_view.h"

class FieldView : public GameView, public MatchCameras {
 public:
  // Dragging over the field changes nothing.
  void OnMouseMove(unsigned flags, int x, int y) override;

  void SetLeftView(GameView* v) { leftView = v; }
  void SetRightView(GameView* v) { rightView = v; }
  void CentreLeftView(float x, float y) override;
  void CentreRightView(float x, float y) override;
  void SetFieldExtents(float left, float bottom, float right, float top) override;

  GameView* leftView = nullptr;   // player 1's view; not owned
  GameView* rightView = nullptr;  // player 2's view; not owned

 private:
  static void Centre(GameView* view, float x, float y);
};
