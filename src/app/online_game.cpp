// The window's online match: frames on the timer, the panel's presses split into the shared and the
// local, and the title kept up to date without rewriting it every frame.
#include "app/online_game.h"

#include <algorithm>

#include "app/control_panel.h"
#include "app/game_resources.h"
#include "base/version.h"
#include "game/sound_board.h"
#include "game/world.h"
#include "replay/rejoin_ticket.h"
#include "replay/replay_file.h"

namespace {

constexpr std::uint32_t kTitleEveryMs = 500;
constexpr unsigned kConnectingTimerMs = 200;

constexpr std::uint32_t kTicketRefreshMs = 5000;

// Where this machine keeps what lets it back into its match: the host under its port, the joiner under
// the address it joined.
replay::RejoinTicket TicketFor(const OnlinePlan& plan) {
  if (plan.side == net::Side::Host) return replay::RejoinTicket::Hosting(plan.port);
  return replay::RejoinTicket(OnlineGame::Describe(plan));
}

net::SessionConfig ConfigFor(const OnlinePlan& plan) {
  net::SessionConfig config;
  config.side = plan.side;
  config.inputDelay = plan.inputDelay;
  config.gameVersion = kGameVersion;
  config.replayFormat = replay::kFormatVersion;
  config.terms.seed = plan.seed;
  config.sessionId = net::SessionIdFrom(plan.seed);
  config.peerName = OnlineGame::Describe(plan);
  config.logPath = net::SessionLogPath();
  // The host's secret for its joiner's return, or the match its game on this port left; the joiner's
  // from a game of its own that ended mid-match.
  const replay::RejoinPass pass = TicketFor(plan).LoadPass();
  net::TakeRejoinTicket(config, pass.token, pass.session, replay::NewRejoinToken());
  config.acceptTerms = [](const net::MatchTerms& terms, std::string& why) {
    if (terms.settings.empty()) return true;
    why = "the host's match starts from settings (" + terms.settings.front() +
          "...) that only gridbrawl-sim can join, not the game window";
    return false;
  };
  return config;
}

}  // namespace

OnlineGame::OnlineGame(OnlinePlan plan, std::unique_ptr<net::Transport> transport, Links links)
    : plan_(std::move(plan)), transport_(std::move(transport)), links_(std::move(links)),
      session_(*transport_, ConfigFor(plan_)) {}

std::string OnlineGame::Describe(const OnlinePlan& plan) {
  return plan.host + ":" + std::to_string(plan.port);
}

void OnlineGame::OnTimer() {
  // A report box opened inside a tick runs timer events of its own: nothing may move under that tick.
  if (tick_ && tick_->IsRunning()) return;
  const std::uint32_t now = net::SteadyMs();
  session_.Poll(now, 0);
  if (session_.State() == net::SessionState::Playing && !session_.Begun()) Begin();
  TakePanelPresses();
  if (session_.Begun()) Play(now);
  ShowStatus(now);
  ForgetTicket();
  if (session_.State() == net::SessionState::Ended && !told_) Finish();
}

// The agreed match on this window's world: its seed, the views moved through the framing.
void OnlineGame::Begin() {
  World& world = *links_.world;
  world.random.Seed(session_.Terms().seed);
  framing_.emplace(links_.cameras, net::StartFraming(world.zoom));
  tick_.emplace(TickLinks{&world, &*framing_, links_.sounds, links_.labels, links_.refresh});
  runner_.emplace(world, *tick_, &*framing_);
  StartRecording();
  session_.Begin(*runner_, this);
  std::string error;
  if (!TicketFor(plan_).Keep(session_.RejoinToken(), error, session_.SessionId()) && links_.tell) {
    links_.tell("Should this game end, it cannot come back to the match: " + error);
  }
  ticketRefreshedMs_ = net::SteadyMs();
}

// A match this window played is over: a game started again here plays anew. A joiner that never
// played keeps an earlier game's ticket for another try. While the match goes on the ticket is marked
// as in play now and then.
void OnlineGame::ForgetTicket() {
  if ((plan_.side == net::Side::Joiner && !session_.Begun()) || ticketForgotten_) return;
  const net::SessionState state = session_.State();
  if (state != net::SessionState::Finished && state != net::SessionState::Ended) {
    const std::uint32_t now = net::SteadyMs();
    if (session_.Begun() && net::ElapsedMs(now, ticketRefreshedMs_) >= kTicketRefreshMs) {
      TicketFor(plan_).Refresh();
      ticketRefreshedMs_ = now;
    }
    return;
  }
  TicketFor(plan_).Remove();
  ticketForgotten_ = true;
}

void OnlineGame::Play(std::uint32_t nowMs) {
  if (session_.TickDue(nowMs)) {
    session_.RunTick(ReadLocalInput());
    // The title shows the deepest rollback since it last changed, not just the latest.
    deepestSinceTitle_ = std::max(deepestSinceTitle_, session_.RollbackDepth());
  }
  session_.EndFrame(nowMs);
}

// The machine's own robot answers to either key set; a keyboard that cannot be read holds no keys.
net::SideInput OnlineGame::ReadLocalInput() {
  TickCommands keyboard;
  if (links_.keyboard != nullptr) links_.keyboard->Read(keyboard);
  net::SideInput input;
  input.keys = net::EitherKeySet(keyboard);
  for (PanelAction a : sharedPresses_) input.AddShared(a);
  sharedPresses_ = PanelActions{};
  return input;
}

// Sound switches this window's sound at once; Pause and Restart wait for this side's next tick.
void OnlineGame::TakePanelPresses() {
  if (links_.panel == nullptr) return;
  for (PanelAction a : links_.panel->TakeActions()) {
    if (a == PanelAction::Sound) {
      if (links_.sounds != nullptr) links_.sounds->SetSound(!links_.sounds->soundSetting);
    } else if (session_.State() == net::SessionState::Playing) {
      sharedPresses_.Add(a);
    }
  }
}

void OnlineGame::ShowStatus(std::uint32_t nowMs) {
  std::string status;
  switch (session_.State()) {
    case net::SessionState::Connecting:
      status = plan_.side == net::Side::Host ? "waiting for a player on port " + std::to_string(plan_.port)
               : plan_.link                 ? "joining the host, " + platform::ShowPathKind(plan_.link->Kind())
                                            : "joining " + Describe(plan_);
      if (session_.ComingBack()) status = "taking the match back on port " + std::to_string(plan_.port) + ": waiting for the other player";
      if (!plan_.roomCode.empty()) status = "room " + plan_.roomCode + ", " + status;
      if (session_.Refusals() > 0) status += " (the last one was turned away: " + session_.LastRefusal() + ")";
      break;
    case net::SessionState::Playing:
      if (session_.AwaitingReturn(nowMs)) {
        status = "The connection to the other player was lost; the match waits " +
                 std::to_string(session_.SecondsLeft(nowMs)) + " s more for it to come back";
        break;
      }
      if (session_.Interrupted(nowMs)) {
        status = "Connection interrupted, " + std::to_string(session_.SecondsLeft(nowMs)) + " s left";
        break;
      }
      status = std::to_string(session_.RoundTripMs()) + " ms, rollback " + std::to_string(deepestSinceTitle_);
      if (plan_.link) status = platform::ShowPathKind(plan_.link->Kind()) + ", " + status;
      if (session_.InputDelayPicked()) status += ", input delay " + std::to_string(session_.InputDelay()) + " (auto)";
      if (session_.Waiting()) status += ", waiting for the other player";
      break;
    case net::SessionState::Finished: status = "the match is over"; break;
    case net::SessionState::Ended: status = session_.EndMessage().empty() ? "left" : session_.EndMessage(); break;
  }
  const std::string title = std::string(resources::kAppTitle) + " - online, " + status;
  // A new state shows at once; the figures of one go on changing, and are shown twice a second.
  const int kind = static_cast<int>(session_.State()) * 8 + (session_.Waiting() ? 1 : 0) +
                   (session_.Interrupted(nowMs) ? 2 : 0) + (session_.AwaitingReturn(nowMs) ? 4 : 0);
  if (title == title_ || (kind == titleKind_ && nowMs - titleShownMs_ < kTitleEveryMs)) return;
  title_ = title;
  titleKind_ = kind;
  shownFigures_.reset();
  if (session_.State() == net::SessionState::Playing && !session_.Interrupted(nowMs)) {
    shownFigures_ = ConnectionFigures{session_.RoundTripMs(), deepestSinceTitle_, session_.Waiting(), session_.InputDelay()};
  }
  deepestSinceTitle_ = 0;
  titleShownMs_ = nowMs;
  if (links_.setTitle) links_.setTitle(title);
}

// Told once. A match that never started closes the window; one that stopped stays on screen.
void OnlineGame::Finish() {
  told_ = true;
  const net::Ending ending = session_.HowEnded();
  if (ending == net::Ending::LeftHere) return;
  std::string message = session_.EndMessage();
  if (ending == net::Ending::Desync) message += ". This machine's replay: " + KeepDesyncReplay();
  if (links_.tell) links_.tell(message);
  if (!session_.Begun()) {
    exitStatus_ = 1;
    if (links_.close) links_.close();
  }
}

// On disk from the first tick, so a game that is killed or crashes leaves its replay; where that
// cannot be, the match is still recorded in memory and written whole at the end. Only a player who
// asked for the recording is told.
void OnlineGame::StartRecording() {
  recording_.emplace(session_.Terms().seed, session_.Terms().settings, plan_.recordPath,
                     plan_.side == net::Side::Host ? "host" : "joiner");
  std::string error;
  if (!recording_->Start(error) && !plan_.recordPath.empty() && links_.tell) {
    links_.tell("The replay will be written only when the match ends: " + error);
  }
}

std::string OnlineGame::KeepDesyncReplay() {
  std::string path;
  std::string error;
  return recording_->KeepAfterDesync(path, error) ? path : error;
}

void OnlineGame::TickConfirmed(int tick, const TickCommands& record, std::uint64_t hash) {
  recording_->Recorder().Record(record, hash);
  if (plan_.spectators) plan_.spectators->TickConfirmed(tick, record, hash);
}

void OnlineGame::Leave() {
  session_.Leave();
  ForgetTicket();
}

unsigned OnlineGame::TimerPeriodMs() const {
  return session_.State() == net::SessionState::Connecting ? kConnectingTimerMs : static_cast<unsigned>(net::kTickMs);
}

bool OnlineGame::SaveRecording(std::string& error) {
  return !recording_ || recording_->End(error);
}
