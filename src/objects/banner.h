// The banner: a picture at the field's centre that grows to announce a goal, a win or a trashed robot.
#pragma once

#include "scene/game_object.h"

class RectangleNode;

class Banner : public GameObject {
 public:
  Banner();
  ~Banner() override;

  // The image of a hidden banner.
  static constexpr int kNoImage = 0;

  // kNoImage hides the banner and leaves the picture's texture as it was.
  void SetImage(int i);
  void Grow();
  void ResetGrowth();

  // A view into the model, which owns it.
  RectangleNode* picture = nullptr;
  int counter = 1;
  int image = 0;
  float growth = 1.0f;
};
