// Where the World writes the two scores: a text label each, which the control panel provides.
#pragma once

// One label on screen. The World rewrites it on every step with the score as plain decimal.
class ScoreLabel {
 public:
  virtual ~ScoreLabel() = default;
  virtual void SetText(const char* text) = 0;
};

// The two labels, player 1's first; a null entry is a label that does not exist and is skipped.
struct ScoreLabels {
  ScoreLabel* player1 = nullptr;
  ScoreLabel* player2 = nullptr;
};
