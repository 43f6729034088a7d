// The replay's timer step, with its notices and its failure told over the game.
#include "app/replay_play.h"

#include <cctype>
#include <utility>

#include "app/control_panel.h"
#include "app/game_resources.h"
#include "game/world.h"
#include "views/field_view.h"

namespace {

constexpr const char* kReplayEnded = "Replay ended: Esc leaves, R plays it again";

// A reason written to follow "gridbrawl: " on a line, made a sentence of its own for a box.
std::string AsSentence(std::string text) {
  if (text.empty()) return text;
  text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  if (text.back() != '.' && text.back() != '!' && text.back() != '?') text += '.';
  return text;
}

}  // namespace

ReplayPlay::ReplayPlay(replay::Replay recorded, std::vector<replay::MatchSetting> settings)
    : recorded_(std::move(recorded)), settings_(std::move(settings)) {}

void ReplayPlay::Start(const DriverLinks& links) {
  links_ = links;
  links_.world->random.Seed(recorded_.seed);
  replay::ApplySettings(settings_, *links_.world, *links_.fieldView);
  viewer_.emplace(std::move(recorded_),
                  ReplayViewer::Links{links_.tick, links_.world, links_.sounds, links_.panel, links_.keyboard});
  links_.panel->EnableRestart(false);
  ShowState();
}

void ReplayPlay::OnTimer(bool tickMayRun) {
  if (!tickMayRun) return;
  if (const std::string notice = viewer_->TakeNotice(); !notice.empty()) links_.tell(notice, resources::kAppTitle);
  std::string error;
  const bool wasHeld = viewer_->Held();
  const bool wasFinished = viewer_->Finished();
  if (!viewer_->Advance(error)) {
    // The replay could not be played to its end: the run failed, whatever the player does next.
    exitStatus_ = 1;
    links_.tellOverGame(AsSentence(error), resources::kAppTitle,
                        "The replay stopped: it no longer plays as it was recorded");
  }
  if (viewer_->Held() != wasHeld || viewer_->Finished() != wasFinished) ShowState();
}

std::string ReplayPlay::SignWords() const { return Finished() ? kReplayEnded : ""; }

bool ReplayPlay::Held() const { return viewer_ && viewer_->Held(); }

bool ReplayPlay::OnKeyDown(SDL_Keycode key) {
  if (key != SDLK_r || !Finished()) return false;
  viewer_->PlayAgain();
  ShowState();
  return true;
}

bool ReplayPlay::Finished() const { return viewer_ && viewer_->Finished(); }

void ReplayPlay::ShowState() {
  const char* ended = viewer_->Cut() ? " - replay, ended where its recording was cut" : " - replay, ended";
  const char* state = viewer_->Finished() ? ended : viewer_->Held() ? " - replay, paused" : " - replay";
  links_.setTitle(std::string(resources::kAppTitle) + state);
}
