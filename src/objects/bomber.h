// The bomber: a plane over its shadow that crosses the field and drops a bomb at intervals.
#pragma once

#include "rules/match_rules.h"
#include "scene/game_object.h"

class RectangleNode;

class Bomber : public GameObject {
 public:
  Bomber();
  ~Bomber() override;

  // Turns plane and shadow, each about its own centre; the bomber's own angle stays 0.
  void SetHeading(float degrees);
  // Velocity 0.5 a tick, 36 degrees counter-clockwise of the pictures' angle, and the first drop time.
  void Launch();
  // dropBomb is true on exactly the ticks a bomb is released.
  void TickDropTimer();

  bool active = false;
  bool dropBomb = false;
  int dropTimer = rules::kBombInterval;
  // Views into the object tree, which owns them.
  GameObject* shadow = nullptr;
  GameObject* plane = nullptr;
  RectangleNode* planeQuad = nullptr;
};
