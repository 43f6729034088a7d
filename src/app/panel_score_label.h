// One of the control panel's score labels as the World writes it.
#pragma once

#include "game/score_labels.h"

class PanelScoreLabel : public ScoreLabel {
 public:
  using Setter = void (*)(const char* text);
  explicit PanelScoreLabel(Setter setter) : setter_(setter) {}
  void SetText(const char* text) override { setter_(text); }

 private:
  Setter setter_;
};
