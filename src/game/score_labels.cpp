// The score labels' text.
#include "game/score_labels.h"

#include <charconv>

void WriteScoreLabels(const ScoreLabels& labels, const int score[2]) {
  ScoreLabel* const each[2] = {labels.player1, labels.player2};
  for (int i = 0; i < 2; ++i) {
    if (each[i] == nullptr) continue;
    // Written on every tick: to_chars costs a small part of what printf would.
    char text[16] = {};
    std::to_chars(text, text + sizeof text - 1, score[i]);
    each[i]->SetText(text);
  }
}
