// The watched match's timer step: the lobby's answers taken, the presses, then the ticks due.
#include "app/watch_play.h"

#include <algorithm>

#include "app/control_panel.h"
#include "app/game_resources.h"
#include "app/replay_viewer.h"
#include "game/game_tick.h"
#include "game/sound_board.h"
#include "game/world.h"
#include "net/lobby_client.h"
#include "net/room_code.h"
#include "net/watch_pace.h"
#include "replay/match_setting.h"
#include "views/field_view.h"

namespace {

// Shows a match run elsewhere by replaying its tick commands in the local world. Start opens the
// lobby link and creates the client; OnTimer then exchanges datagrams, takes presses, begins the
// match once the client is watching and runs the ticks due. client_, begun_ and held_ decide how
// far a timer event gets, and next_ counts the ticks already run. Start has to come first: it
// fills links_, and without client_ the timer does nothing.
constexpr int kTicksASecond = 1000 / static_cast<int>(kTickTimerMs);

}  // namespace

void WatchPlay::Start(const DriverLinks& links) {
  links_ = links;
  links_.panel->EnableRestart(false);
  std::string error;
  net::RoomSecret secret;
  link_ = platform::LobbyLink::Open(plan_.lobby, error);
  if (!link_ || !net::DrawRoomSecret(secret)) {
    exitStatus_ = 1;
    links_.tell(link_ ? std::string("The system's random source gave nothing for the lobby")
                      : "The lobby at " + plan_.lobby + " cannot be reached: " + error,
                resources::kAppTitle);
    links_.close();
    return;
  }
  client_.emplace(plan_.lobby, secret, plan_.code, platform::LobbyClockMs());
  ShowState();
}

void WatchPlay::OnTimer(bool tickMayRun) {
  if (!client_) return;
  // Runs even when ticks may not, so the exchange with the lobby goes on meanwhile.
  Pump();
  // failTold_ limits this to one message. There is no return here, so a match already begun still
  // plays the ticks it has received.
  if (client_->GetState() == net::WatchClient::State::Failed && !failTold_) {
    failTold_ = true;
    exitStatus_ = 1;
    links_.tellOverGame(client_->Error(), resources::kAppTitle, State());
  }
  if (!tickMayRun) return;
  // Before RunDue, so a pause pressed now already holds this event's ticks.
  TakePresses();
  if (!begun_ && client_->GetState() == net::WatchClient::State::Watching) Begin();
  if (begun_ && !held_) RunDue();
  ShowState();
}

// Never waits: what the lobby sent is on the socket already.
void WatchPlay::Pump() {
  for (const std::string& datagram : client_->Due(platform::LobbyClockMs())) link_->Send(datagram);
  std::string bytes;
  while (link_->Receive(bytes, 0)) client_->Receive(bytes, platform::LobbyClockMs());
}

void WatchPlay::Begin() {
  const net::WatchTerms& terms = client_->Terms();
  std::vector<replay::MatchSetting> settings;
  std::string error;
  if (!replay::ParseSettings(terms.settings, settings, error)) {
    failTold_ = true;
    exitStatus_ = 1;
    links_.tellOverGame("The host's setting " + error, resources::kAppTitle, "The match cannot be shown");
    // Without a client every later timer event returns at once.
    client_.reset();
    return;
  }
  links_.world->random.Seed(terms.seed);
  replay::ApplySettings(settings, *links_.world, *links_.fieldView);
  if (!plan_.recordPath.empty()) {
    recorder_.emplace(terms.seed, terms.settings);
    if (!recorder_->WriteAsItGoes(plan_.recordPath, error)) {
      links_.tell(error + "; the match is shown without being kept", resources::kAppTitle);
      // A recording that cannot be written does not stop the match; RunDue and SaveRecording check
      // for the missing recorder.
      recorder_.reset();
    }
  }
  begun_ = true;
}

void WatchPlay::RunDue() {
  const int held = static_cast<int>(client_->Ticks().size());
  int due = net::WatchTicksDue(held, next_, client_->Complete());
  // Tab runs ahead at a replay's fast-forward pace, back to where the players are.
  if (FastForwardHeld(links_.keyboard)) due = std::max(due, std::min(held - next_, ReplayViewer::kFastForwardTicks));
  // With 5000 ticks due, three timer events run 2000, 2000 and 1000.
  due = std::min(due, kMostTicksAFrame);
  for (int i = 0; i < due && !Over(); ++i) {
    const TickCommands& record = client_->Ticks()[static_cast<std::size_t>(next_++)];
    // Ticks before the last of the batch run silently, so a catch-up does not present each one.
    links_.tick->Run(record, i + 1 == due ? GameTick::Presentation::Shown : GameTick::Presentation::Silent);
    if (recorder_) recorder_->Record(record, *links_.world);
  }
}

void WatchPlay::TakePresses() {
  for (PanelAction a : links_.panel->TakeActions()) {
    // A toggle per press: two pauses taken together cancel out.
    if (a == PanelAction::Pause) held_ = !held_;
    if (a == PanelAction::Sound) links_.sounds->SetSound(!links_.sounds->soundSetting);
  }
}

bool WatchPlay::Over() const {
  if (!begun_ || !client_) return false;
  const std::uint32_t length = client_->Terms().matchTicks;
  // A matchTicks of 0 sets no length; the end is then a complete list with every tick run.
  // Reaching the end of an incomplete list only means waiting for more.
  return (length != 0 && next_ >= static_cast<int>(length)) ||
         (client_->Complete() && next_ == static_cast<int>(client_->Ticks().size()));
}

bool WatchPlay::SaveRecording(std::string& error) {
  return !recorder_ || recorder_->Save(plan_.recordPath, error);
}

std::string WatchPlay::State() const {
  // The order matters: an ended match says so even while held, and a pause shows even before the
  // match begins.
  if (Over()) return "the match has ended";
  if (held_) return "paused";
  if (!begun_) return client_ && client_->NotBegun() ? "waiting for the match to begin" : "asking the lobby";
  const int behind = static_cast<int>(client_->Ticks().size()) - next_;
  if (behind > net::kWatchBehindTicks + net::kWatchCatchUpTicks) return "catching up";
  // After a pause the view stays as far behind as it was held, until Tab brings it back.
  const int seconds = behind / kTicksASecond;
  // The whole-number division drops the fraction, so 2.9 seconds behind reads as 2 s.
  if (behind > net::kWatchBehindTicks + kTicksASecond / 2) {
    return std::to_string(seconds) + " s behind the players (hold Tab to catch up)";
  }
  return "following the players";
}

std::string WatchPlay::SignWords() const {
  if (Over()) return "The match has ended";
  return begun_ ? "" : "Waiting for the match";
}

void WatchPlay::ShowState() {
  const std::string title =
      std::string(resources::kAppTitle) + " - watching room " + net::ShowRoomCode(plan_.code) + ", " + State();
  // Called on each running timer event, so the window is touched only when the words change.
  if (title == shown_) return;
  shown_ = title;
  links_.setTitle(title);
  links_.showState();
}
