// Goal and win celebrations on the banner, the match restart and the score labels.
#include "game/world.h"
#include "objects/texture_numbers.h"
#include "rules/match_rules.h"

int World::AdvanceGoalCelebration() {
  const int g = ++counters.goalCounter;
  banner.counter = g;
  if (g < rules::kPictureSteps) {
    banner.SetImage(kTextureGoal);
  } else if (g < rules::kCelebrationSteps) {
    HideBanner();
  } else {
    counters.goalCounter = 0;
    Emit(MatchEventKind::MusicOff);
    ball.Show();
    ResetPositions();
  }
  return counters.goalCounter;
}

// A fresh match: the robots revived at their spots, the scores back to 0 : 0, no bomber over the field,
// and the countdowns that would have ended the old match ended with their banners.
void World::RestartMatch() {
  Emit(MatchEventKind::MusicOff);
  ResetPositions();
  ReviveRobots();
  zoom = rules::kOpeningZoom;
  ResetScores();
  bomber.active = false;
  bomber.dropBomb = false;
  if (counters.winCounter != 0) {
    counters.winCounter = 0;
    HideBanner();
  }
}

void World::ReviveRobots() {
  robot1.SetTrashed(false);
  robot2.SetTrashed(false);
  if (counters.respawnCounter == 0) return;
  counters.respawnCounter = 0;
  banner.counter = 0;
  HideBanner();
}

void World::HideBanner() {
  banner.SetImage(Banner::kNoImage);
  banner.ResetGrowth();
}

// The counter seen here is usually the tick's respawn count; it hides the picture once, on count 1 mod 80.
void World::AnimateBanner() {
  if (banner.image == Banner::kNoImage) return;
  if (banner.counter % rules::kBannerRestartPeriod == 1) {
    HideBanner();
  } else {
    banner.Grow();
  }
}

void World::CheckWin() {
  static constexpr int kWinnerPicture[2] = {kTexturePlayer1, kTexturePlayer2};
  for (int i = 0; i < 2; ++i) {
    if (score[i] < rules::kWinningScore) continue;
    const int w = ++counters.winCounter;
    banner.counter = w;
    if (w < rules::kPictureSteps) {
      banner.SetImage(kWinnerPicture[i]);
    } else if (w < rules::kCelebrationSteps) {
      HideBanner();
    } else {
      counters.winCounter = 0;
      RestartMatch();
    }
  }
}
