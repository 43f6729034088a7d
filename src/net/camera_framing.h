// The tick moves the cameras as it runs, and a rollback must move them back: the cameras between the tick
// and the real views, keeping what they were last told as a value to save and restore with the match.
#pragma once

#include "game/match_cameras.h"

namespace net {

struct Framing {
  float field[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, bottom, right, top
  float left[2] = {0.0f, 0.0f};                // player 1's view centre
  float right[2] = {0.0f, 0.0f};               // player 2's view centre
};

class CameraFraming : public MatchCameras {
 public:
  // target may be null: the framing is then only kept. start is where the views stand before tick 0.
  CameraFraming(MatchCameras* target, const Framing& start) : target_(target), framing_(start) {}

  void SetFieldExtents(float left, float bottom, float right, float top) override;
  void CentreLeftView(float x, float y) override;
  void CentreRightView(float x, float y) override;

  const Framing& Current() const { return framing_; }
  // Puts the views where they stood with this framing.
  void Restore(const Framing& framing);

 private:
  MatchCameras* target_;  // not owned
  Framing framing_;
};

// Where the game's views stand before the first tick at this zoom: the field at that zoom, the player
// views on the field's centre.
Framing StartFraming(float zoom);

}  // namespace net
