// Opening the connection and handing the window's parts to the online game.
#include "app/online_play.h"

#include <utility>

#include "app/control_panel.h"
#include "app/game_resources.h"
#include "app/status_sign.h"
#include "game/world.h"
#include "views/field_view.h"

// Opens a connection through the connector it was given and runs one OnlineGame on it as the
// window's driver. Start comes first: it stores the window's links and creates game_; while there
// is no game, the other methods fall back to plain answers. The game calls back through lambdas
// that capture this object, so the object must not move while the game lives. Titles from the game
// pass through ShowTitle, which also updates the sign's words and the connection display.
OnlinePlay::OnlinePlay(OnlinePlan plan, OnlineConnector openConnection)
    : plan_(std::move(plan)), openConnection_(std::move(openConnection)) {}

// The online match drives the window's world through a tick of its own.
void OnlinePlay::Start(const DriverLinks& links) {
  links_ = links;
  std::string error;
  std::unique_ptr<net::Transport> transport = openConnection_ ? openConnection_(plan_, error) : nullptr;
  // A missing connector and a failed one end alike. With no game to ask, ExitStatus returns the 1
  // kept here.
  if (transport == nullptr) {
    links_.tell(error.empty() ? std::string("no connection for online play") : error, resources::kAppTitle);
    exitStatus_ = 1;
    links_.close();
    return;
  }
  OnlineGame::Links gameLinks{links_.world,
                              links_.sounds,
                              links_.panel,
                              links_.keyboardCommands,
                              links_.fieldView,
                              links_.labels,
                              links_.refresh,
                              [this](const std::string& title) { ShowTitle(title); },
                              [this](const std::string& text) {
                                // words_ is read when the message is told, not when the links are
                                // built.
                                links_.tellOverGame(text, resources::kAppTitle, words_);
                              },
                              links_.close};
  game_.emplace(plan_, std::move(transport), std::move(gameLinks));
  links_.markPlayers(plan_.side == net::Side::Host ? 0 : 1);
  // The field as it will start, not a blank window, while the window waits.
  links_.refresh();
  // Needs game_ in place, as the title callback looks into it for the figures.
  game_->ShowStatus(net::SteadyMs());
}

void OnlinePlay::OnTimer(bool) {
  if (game_) game_->OnTimer();
}

unsigned OnlinePlay::TimerPeriodMs() const { return game_ ? game_->TimerPeriodMs() : kTickTimerMs; }

MatchDriver::KeysAtKeyboard OnlinePlay::Keys() const {
  return {plan_.side == net::Side::Host, plan_.side != net::Side::Host};
}

bool OnlinePlay::MatchUnderWay() const {
  if (game_) return game_->Session().State() == net::SessionState::Playing;
  // Without a game the score decides: 0:0 is no match, 1:0 is one. The world is null until Start
  // has stored the links.
  return links_.world != nullptr && links_.world->score[0] + links_.world->score[1] > 0;
}

bool OnlinePlay::SaveRecording(std::string& error) { return !game_ || game_->SaveRecording(error); }

void OnlinePlay::Leave() {
  if (game_) game_->Leave();
}

int OnlinePlay::ExitStatus() const { return game_ ? game_->ExitStatus() : exitStatus_; }

void OnlinePlay::ShowTitle(const std::string& title) {
  links_.setTitle(title);
  // Set before showState, so a call to SignWords from there already gets the new words.
  words_ = OnlineStatusWords(title);
  links_.showState();
  if (links_.connection == nullptr) return;
  if (game_ && game_->ShownFigures()) {
    links_.connection->Show(ReadConnection(*game_->ShownFigures()));
  } else {
    links_.connection->Hide();
  }
}
