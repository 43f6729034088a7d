// The online run: the ENet connection, the session's frames on the clock, the straight run that writes
// the trace, and the summary of how the connection went.
#include "online_run.h"

#include <cstdio>
#include <optional>

#include "base/version.h"
#include "game/random_generator.h"
#include "net/lossy_transport.h"
#include "net/peer_address.h"
#include "net/peer_session.h"
#include "platform/net/enet_transport.h"
#include "replay/match_recording.h"
#include "replay/rejoin_ticket.h"
#include "replay/replay_file.h"
#include "sim_failure.h"
#include "sim_match.h"
#include "trace_line.h"

namespace sim {
namespace {

constexpr int kHostWaitMs = 60000;
constexpr int kDrainMs = 2000;
// How often a side marks its ticket as still in play.
constexpr std::uint32_t kTicketRefreshMs = 5000;

// The port alone decides, because CheckNetCombination refuses --host and --join together.
net::Side SideOf(const SimOptions& options) { return options.net.hostPort != 0 ? net::Side::Host : net::Side::Joiner; }

// This side's part of a tick from the script: its player's keys; the host's also PAUSE and RESTART.
net::SideInput ScriptInput(const RunInput& input, net::Side side, int tick) {
  const TickCommands record = input.At(tick);
  net::SideInput mine;
  mine.keys = record.players[net::SideIndex(side)];
  if (side == net::Side::Host) {
    for (PanelAction a : record.panel) mine.AddShared(a);
  }
  return mine;
}

// Used twice on the same texts: when the terms are judged and again in Begin, where the parsed
// settings are put to use.
bool ParseHostSettings(const std::vector<std::string>& texts, std::vector<replay::MatchSetting>& out,
                       std::string& error) {
  if (replay::ParseSettings(texts, out, error)) return true;
  error = "the host's setting " + error;
  return false;
}

// The online match on this machine: a World with no views and no sound; its framing kept as a value.
struct OnlineMatch {
  OnlineMatch(std::uint64_t seed, const std::vector<replay::MatchSetting>& settings) {
    world.random.Seed(seed);
    for (const replay::MatchSetting& setting : settings) replay::ApplySetting(setting, world);
    framing.Restore(net::StartFraming(world.zoom));
    runner.emplace(world, tick, &framing);
  }
  World world;
  net::CameraFraming framing{nullptr, net::Framing{}};
  GameTick tick{TickLinks{&world, &framing, nullptr, {}, {}}};
  std::optional<net::MatchRunner> runner;
};

// The final ticks, run straight through as the local simulator would: traced, recorded and checked, on a
// world of its own beside the online match's.
class ConfirmedRun : public net::ConfirmedTickSink {
 public:
  ConfirmedRun(const SimOptions& options, const RunInput& input, const std::vector<replay::MatchSetting>& settings,
               const net::MatchTerms& terms, std::ostream& out, std::ostream& err, net::ConfirmedTickSink* spectators)
      : options_(options), input_(input), out_(out), err_(err), spectators_(spectators), match_(options.soundFailures) {
    match_.SizeViewsWithoutWindows();
    match_.Start(terms.seed, settings);
    // On disk from the first tick, so a run that is killed leaves its replay.
    recording_.emplace(terms.seed, terms.settings, options.recordPath,
                       SideOf(options) == net::Side::Host ? "host" : "joiner");
    std::string error;
    if (!recording_->Start(error) && !options.recordPath.empty()) Tell(err, error);
  }

  void TickConfirmed(int tick, const TickCommands& record, std::uint64_t hash) override {
    if (!error_.empty()) return;
    if (spectators_) spectators_->TickConfirmed(tick, record, hash);
    // The Sound switch is each machine's own: this side's clicks join its own record only.
    TickCommands mine = record;
    for (PanelAction a : input_.At(tick).panel) {
      if (a == PanelAction::Sound) mine.panel.Add(a);
    }
    const TickEvents events = match_.RunTick(mine);
    const std::uint64_t straight = match_.StateHash();
    recording_->Recorder().Record(mine, straight);
    if (options_.trace) {
      out_ << TraceLine(tick, match_, events, straight) << "\n";
    } else {
      for (const report::Message& m : events.messages) err_ << m.caption << ": " << m.text << "\n";
    }
    if (straight != hash) {
      error_ = "the online match's state after tick " + std::to_string(tick) +
               " is not the one the same records give when run straight through";
    }
    ticks_ = tick + 1;
    if (progress) progress->Set(match_.world.score[0], match_.world.score[1], ticks_);
  }

  const std::string& Error() const { return error_; }
  int Ticks() const { return ticks_; }
  const World& GetWorld() const { return match_.world; }
  replay::MatchRecording& Recording() { return *recording_; }

  net::MatchProgress* progress = nullptr;  // told each final tick's score, for the lobby's list

 private:
  const SimOptions& options_;
  const RunInput& input_;
  std::ostream& out_;
  std::ostream& err_;
  net::ConfirmedTickSink* spectators_;
  SimMatch match_;
  std::optional<replay::MatchRecording> recording_;
  // Empty while the two runs agree. Once set it stops this sink, ends the loop in Play and makes
  // Finish report failure.
  std::string error_;
  int ticks_ = 0;
};

// The joined host as "host:port", however it was written, so the window and the simulator keep a
// rejoin's token under one name.
std::string JoinedAt(const SimOptions& options) {
  std::string host;
  std::uint16_t port = 0;
  std::string error;
  if (options.net.joinAddress.empty() || !net::ParseJoinAddress(options.net.joinAddress, host, port, error)) return "";
  return host + ":" + std::to_string(port);
}

// Where this side keeps what lets it back into its match: the host under its port, the joiner under
// the address it joined.
replay::RejoinTicket TicketOf(const SimOptions& options) {
  if (SideOf(options) == net::Side::Host) return replay::RejoinTicket::Hosting(options.net.hostPort);
  return replay::RejoinTicket(JoinedAt(options));
}

// Returns null with error filled in when the address cannot be parsed; Run tests the pointer to
// see whether the connection could be opened.
std::unique_ptr<platform::EnetTransport> OpenTransport(const SimOptions& options, std::string& error) {
  if (options.net.hostPort != 0) return platform::EnetTransport::Listen(options.net.hostPort, error);
  std::string host;
  std::uint16_t port = 0;
  if (!net::ParseJoinAddress(options.net.joinAddress, host, port, error)) return nullptr;
  return platform::EnetTransport::Connect(host, port, error);
}

net::SessionConfig Config(const SimOptions& options, const RunInput& input, const replay::RejoinTicket& ticket) {
  net::SessionConfig config;
  config.side = SideOf(options);
  config.inputDelay = options.net.inputDelay;
  config.gameVersion = kGameVersion;
  config.replayFormat = replay::kFormatVersion;
  config.terms = net::MatchTerms{input.seed, input.settingTexts, static_cast<std::uint32_t>(input.ticks)};
  config.sessionId = net::SessionIdFrom(ClockSeed());
  config.peerName = options.net.joinAddress;
  config.logPath = net::SessionLogPath();
  config.waitForPeerMs = kHostWaitMs;
  const replay::RejoinPass pass = ticket.LoadPass();
  net::TakeRejoinTicket(config, pass.token, pass.session, replay::NewRejoinToken());
  const int ticks = input.ticks;
  config.acceptTerms = [ticks](const net::MatchTerms& terms, std::string& why) {
    std::vector<replay::MatchSetting> settings;
    if (!ParseHostSettings(terms.settings, settings, why)) return false;
    if (terms.matchTicks != static_cast<std::uint32_t>(ticks)) {
      why = "the host plays " + std::to_string(terms.matchTicks) + " ticks and the joiner " + std::to_string(ticks) +
            ": give both the same --ticks";
      return false;
    }
    return true;
  };
  return config;
}

void PrintOnlineSummary(std::ostream& out, const net::PeerSession& session, int ticks, int dropped) {
  const net::SessionStats s = session.Stats();
  // Per minute of play, counted in frames: a tick run, waited for or let pass each takes one.
  const double minutes = (s.ticksRun + s.waitingFrames + s.slowedFrames) * net::kTickMs / 60000.0;
  char line[512];
  std::snprintf(line, sizeof line,
                "online: %d ticks final, %d of them checked against the other side; rollback depth median %d, "
                "99th percentile %d, max %d; waited %d ticks for the other side (%.2f a minute); slowed %d "
                "ticks; round trip median %d ms; %d packets dropped on purpose\n",
                ticks, s.hashesChecked, s.depths.Quantile(0.5), s.depths.Quantile(0.99), s.depths.Max(),
                s.waitingFrames, minutes > 0.0 ? s.waitingFrames / minutes : 0.0, s.slowedFrames,
                s.medianRoundTripMs, dropped);
  out << line;
}

// What this side played, kept where asked, or in the replay folder when the match went out of step.
void KeepReplay(ConfirmedRun& run, bool desync, std::ostream& err) {
  std::string path;
  std::string error;
  if (desync && run.Recording().KeepAfterDesync(path, error)) Tell(err, "this side's replay is in " + path);
  if (!error.empty() || !run.Recording().End(error)) Tell(err, error);
}

class OnlineRunner {
 public:
  OnlineRunner(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err,
               net::ConfirmedTickSink* spectators, net::MatchProgress* progress)
      : options_(options), input_(input), out_(out), err_(err), spectators_(spectators), progress_(progress) {}

  int Run();

 private:
  bool Play(std::string& error);
  bool Begin(std::string& error);
  int Finish();
  void Frame(std::uint32_t now);
  void TellInterruption(std::uint32_t now);
  void TellRefusals();
  void TellRejoins();
  void Drain();

  const SimOptions& options_;
  const RunInput& input_;
  std::ostream& out_;
  std::ostream& err_;
  net::ConfirmedTickSink* spectators_;
  net::MatchProgress* progress_;
  std::unique_ptr<platform::EnetTransport> enet_;
  std::optional<net::LossyTransport> lossy_;
  replay::RejoinTicket ticket_ = TicketOf(options_);
  std::optional<net::PeerSession> session_;
  std::optional<OnlineMatch> online_;
  std::optional<ConfirmedRun> confirmed_;
  std::uint32_t nextFrameMs_ = 0;
  std::uint32_t ticketRefreshedMs_ = 0;
  std::optional<std::uint32_t> brokeAtMs_;  // when the packets stopped, while the connection is interrupted
  bool lostTold_ = false;
  std::uint32_t startedMs_ = 0;             // when this side set out to meet the other, for the time to connect
  int refusalsTold_ = 0;
  int rejoinsTold_ = 0;
};

int OnlineRunner::Run() {
  std::string error;
  startedMs_ = net::SteadyMs();
  enet_ = OpenTransport(options_, error);
  if (!enet_) return Fail(err_, error, kRunFailure);
  lossy_.emplace(*enet_, options_.net.lagMs, options_.net.lossPercent, static_cast<std::uint32_t>(ClockSeed()));
  session_.emplace(*lossy_, Config(options_, input_, ticket_));
  if (session_->ComingBack()) {
    Tell(err_, "taking back the match this port's last game hosted: waiting for the other player to come back");
  }
  if (!Play(error)) {
    session_->Leave();
    return Fail(err_, error, kBadInput);
  }
  return Finish();
}

// Frames every 25 ms while the match is being agreed or played; false when this side cannot take the
// host's terms.
bool OnlineRunner::Play(std::string& error) {
  while (session_->State() == net::SessionState::Connecting || session_->State() == net::SessionState::Playing) {
    // Asleep until a packet comes or the next frame is due: waiting for a joiner costs nothing.
    const std::uint32_t now = net::SteadyMs();
    const int untilFrame = session_->Begun() ? static_cast<int>(nextFrameMs_ - now) : net::kTickMs;
    session_->Poll(now, std::clamp(untilFrame, 0, net::kTickMs));
    if (session_->State() == net::SessionState::Playing && !session_->Begun()) {
      if (!Begin(error)) return false;
      nextFrameMs_ = net::SteadyMs();
    }
    if (session_->Begun() && static_cast<std::int32_t>(net::SteadyMs() - nextFrameMs_) >= 0) Frame(net::SteadyMs());
    TellRefusals();
    TellRejoins();
    if (confirmed_ && !confirmed_->Error().empty()) break;
  }
  return true;
}

// The host turns a player away in the words that player is told, and waits for another.
void OnlineRunner::TellRefusals() {
  for (; refusalsTold_ < session_->Refusals(); ++refusalsTold_) {
    Tell(err_, "turned a player away: " + session_->LastRefusal() + "; waiting for another");
  }
}

// The other side came back after its game ended, and was sent the match.
void OnlineRunner::TellRejoins() {
  for (; rejoinsTold_ < session_->Rejoins(); ++rejoinsTold_) {
    Tell(err_, "The other player came back at tick " + std::to_string(session_->RejoinTick()) +
                   ", and was sent every tick so far; the match goes on");
    lostTold_ = false;
  }
}

// The connection let go, the replay kept, the summary printed; the exit status.
int OnlineRunner::Finish() {
  const bool desync = session_->HowEnded() == net::Ending::Desync;
  const bool finished = session_->State() == net::SessionState::Finished;
  const std::string ending = session_->EndMessage();
  session_->Leave();
  Drain();
  // A match this side played is over: a game started again here plays anew. A joiner that never
  // played keeps an earlier game's ticket for another try.
  if (SideOf(options_) == net::Side::Host || session_->Begun()) ticket_.Remove();
  if (!confirmed_) return Fail(err_, "the online match did not start: " + ending, kRunFailure);
  KeepReplay(*confirmed_, desync, err_);
  if (!confirmed_->Error().empty()) return Fail(err_, confirmed_->Error(), kRunFailure);
  PrintOnlineSummary(options_.trace ? err_ : out_, *session_, confirmed_->Ticks(), lossy_->Dropped());
  if (!finished) {
    return Fail(err_, "the online match stopped at tick " + std::to_string(confirmed_->Ticks()) + ": " + ending,
                kRunFailure);
  }
  if (!options_.trace) {
    const World& world = confirmed_->GetWorld();
    out_ << "ticks " << confirmed_->Ticks() << ", score " << world.score[0] << ":" << world.score[1] << "\n";
  }
  return 0;
}

bool OnlineRunner::Begin(std::string& error) {
  std::vector<replay::MatchSetting> settings;
  if (!ParseHostSettings(session_->Terms().settings, settings, error)) return false;
  online_.emplace(session_->Terms().seed, settings);
  confirmed_.emplace(options_, input_, settings, session_->Terms(), out_, err_, spectators_);
  confirmed_->progress = progress_;
  session_->Begin(*online_->runner, &*confirmed_);
  std::string why;
  if (!ticket_.Keep(session_->RejoinToken(), why, session_->SessionId())) {
    Tell(err_, "this game could not come back to the match: " + why);
  }
  if (session_->ResumedTicks() > 0) {
    Tell(err_, "Back in the match: ran the " + std::to_string(session_->ResumedTicks()) +
                   " ticks played so far; the match goes on");
  }
  Tell(err_, "connected: the match begins " + std::to_string(net::SteadyMs() - startedMs_) + " ms after setting out");
  if (session_->InputDelayPicked()) {
    Tell(err_, "input delay " + std::to_string(session_->InputDelay()) + " ticks, picked from a round trip of " +
                   std::to_string(session_->HandshakeRoundTripMs()) + " ms at the handshake");
  }
  return true;
}

void OnlineRunner::Frame(std::uint32_t now) {
  if (session_->TickDue(now)) {
    session_->RunTick(ScriptInput(input_, SideOf(options_), session_->NextLocalTick()));
  }
  session_->EndFrame(now);
  TellInterruption(now);
  if (net::ElapsedMs(now, ticketRefreshedMs_) >= kTicketRefreshMs) {
    ticket_.Refresh();
    ticketRefreshedMs_ = now;
  }
  nextFrameMs_ += net::kTickMs;
  // After a stall (a slow machine, a stopped process) the clock starts afresh rather than racing.
  if (static_cast<std::int32_t>(now - nextFrameMs_) > 4 * net::kTickMs) nextFrameMs_ = now + net::kTickMs;
}

// The words the window shows, once as the connection breaks and once as it comes back.
void OnlineRunner::TellInterruption(std::uint32_t now) {
  const bool interrupted = session_->Interrupted(now);
  const std::string tick = std::to_string(session_->CurrentTick());
  if (session_->AwaitingReturn(now) && !lostTold_) {
    lostTold_ = true;
    Tell(err_, "The connection to the other player was lost at tick " + tick + "; the match is kept " +
                   std::to_string(session_->SecondsLeft(now)) + " s more for it to come back");
  }
  if (interrupted && !brokeAtMs_) {
    brokeAtMs_ = now - session_->SilentMs(now);
    Tell(err_, "Connection interrupted at tick " + tick + ", " + std::to_string(session_->SecondsLeft(now)) +
                   " s left; the match holds");
  } else if (!interrupted && brokeAtMs_ && session_->State() == net::SessionState::Playing) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", net::ElapsedMs(now, *brokeAtMs_) / 1000.0);
    Tell(err_, "Connection back at tick " + tick + ", " + seconds + " s after it broke; the match goes on");
    brokeAtMs_.reset();
  }
}

// What is held back or queued goes out before the connection closes.
void OnlineRunner::Drain() {
  const std::uint32_t until = net::SteadyMs() + kDrainMs;
  net::TransportEvent event;
  while (!lossy_->Idle() && static_cast<std::int32_t>(net::SteadyMs() - until) < 0) lossy_->Poll(event, 5);
  lossy_->Flush();
}

}  // namespace

int RunOnline(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err,
              net::ConfirmedTickSink* spectators, net::MatchProgress* progress) {
  OnlineRunner runner(options, input, out, err, spectators, progress);
  return runner.Run();
}

}  // namespace sim
