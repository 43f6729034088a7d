// Where the scores are shown: a text label each, which the control panel provides.
#pragma once

// One label on screen. Every full tick rewrites it with the score as plain decimal.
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

void WriteScoreLabels(const ScoreLabels& labels, const int score[2]);
