// The spectator's loop: the lobby's answers taken as they come, and a frame every 25 ms.
#include "watch_run.h"

#include <optional>

#include "net/lobby_client.h"
#include "net/room_code.h"
#include "net/side_input.h"
#include "net/watch_client.h"
#include "net/watch_pace.h"
#include "platform/net/lobby_link.h"
#include "replay/replay_writer.h"
#include "replay/replay_recorder.h"
#include "sim_failure.h"
#include "sim_match.h"
#include "trace_line.h"

namespace sim {
namespace {

// Plays a room's match from the tick records the lobby delivers, without drawing anything. Each
// pass of the loop first exchanges datagrams until the frame's time, which fills the client's list
// of ticks, then runs as many of those ticks as are due. The match can start only once the client
// is watching, because its seed and settings come from the host's terms. A single position in the
// tick list links the steps: it picks the next record, measures how far behind the spectator is
// and decides when the match is over. Recording and trace both take their hash from the same
// point, right after a tick.
constexpr std::uint64_t kFrameMs = 25;

// Owns the link, the client and the match, but only refers to the options and streams, which must
// outlive it.
class Watcher {
 public:
  Watcher(const SimOptions& options, std::ostream& out, std::ostream& err, std::unique_ptr<platform::LobbyLink> link,
          net::WatchClient client)
      : options_(options), out_(out), err_(err), link_(std::move(link)), client_(std::move(client)),
        match_(options.soundFailures), startedMs_(platform::LobbyClockMs()) {}

  int Run();

 private:
  void Pump(std::uint64_t untilMs);
  bool Start(std::string& error);
  bool Frame(std::string& error);
  bool RunOne(std::string& error);
  bool Over() const;
  int Finish();

  const SimOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<platform::LobbyLink> link_;
  net::WatchClient client_;
  SimMatch match_;
  // Stays empty unless a record path was given; RunOne and Finish test it for that.
  std::optional<replay::ReplayRecorder> recorder_;
  bool started_ = false;
  bool waitTold_ = false;
  bool liveTold_ = false;
  // Index of the next tick to run, and so also the number of ticks already run.
  int next_ = 0;
  std::uint64_t startedMs_;
};

int Watcher::Run() {
  std::string error;
  std::uint64_t frameMs = platform::LobbyClockMs();
  while (client_.GetState() != net::WatchClient::State::Failed && !Over()) {
    Pump(frameMs);
    if (client_.NotBegun() && !waitTold_) {
      waitTold_ = true;
      Tell(err_, "waiting for the match in room " + net::ShowRoomCode(options_.net.watchCode) + " to begin");
    }
    if (!started_ && client_.GetState() == net::WatchClient::State::Watching && !Start(error)) {
      return Fail(err_, error, kRunFailure);
    }
    if (started_ && !Frame(error)) return Fail(err_, error, kRunFailure);
    // The deadline advances from the previous deadline, not from the current time, so a slightly
    // late frame shortens the next wait. With a new deadline of 1025, a clock at 1125 keeps it,
    // while 1130 moves it to 1155.
    frameMs += kFrameMs;
    // After a long catch-up the clock starts afresh rather than racing.
    if (platform::LobbyClockMs() > frameMs + 4 * kFrameMs) frameMs = platform::LobbyClockMs() + kFrameMs;
  }
  // Failure is tested before finishing, so a failed client gives a failure status even if the last
  // held tick has been run.
  if (client_.GetState() == net::WatchClient::State::Failed) return Fail(err_, client_.Error(), kRunFailure);
  return Finish();
}

// Sends what is due and takes every answer until the frame's time.
void Watcher::Pump(std::uint64_t untilMs) {
  // The body runs at least once, so a late frame still sends and polls, with a wait of 0. An
  // answer that comes early loops back to wait out the remaining time.
  do {
    for (const std::string& datagram : client_.Due(platform::LobbyClockMs())) link_->Send(datagram);
    const std::uint64_t now = platform::LobbyClockMs();
    // The comparison guards the unsigned subtraction, which would wrap once the deadline has
    // passed.
    const int waitMs = untilMs > now ? static_cast<int>(untilMs - now) : 0;
    std::string bytes;
    // In a do-while, continue jumps to the condition, so a receive without data still ends the
    // loop on time.
    if (!link_->Receive(bytes, waitMs)) continue;
    client_.Receive(bytes, platform::LobbyClockMs());
  } while (platform::LobbyClockMs() < untilMs && client_.GetState() != net::WatchClient::State::Failed);
}

// The settings are parsed before the match is touched, and started_ is set last, so any failure
// leaves the watcher not started.
bool Watcher::Start(std::string& error) {
  const net::WatchTerms& terms = client_.Terms();
  std::vector<replay::MatchSetting> settings;
  if (!replay::ParseSettings(terms.settings, settings, error)) {
    error = "the host's setting " + error;
    return false;
  }
  match_.SizeViewsWithoutWindows();
  match_.Start(terms.seed, settings);
  if (!options_.recordPath.empty()) {
    recorder_.emplace(terms.seed, terms.settings);
    if (!recorder_->WriteAsItGoes(options_.recordPath, error)) return false;
  }
  started_ = true;
  return true;
}

bool Watcher::Frame(std::string& error) {
  const int held = static_cast<int>(client_.Ticks().size());
  const int due = net::WatchTicksDue(held, next_, client_.Complete());
  // Over is asked again before each tick because a fixed match length can be reached before the
  // due ticks run out.
  for (int i = 0; i < due && !Over(); ++i) {
    if (!RunOne(error)) return false;
  }
  // Told once, when the held ticks reach the live edge and the backlog is small enough.
  if (!liveTold_ && held >= static_cast<int>(client_.LiveEdge()) && held - next_ <= net::kWatchBehindTicks + 1) {
    liveTold_ = true;
    Tell(err_, "following room " + net::ShowRoomCode(options_.net.watchCode) + " live " +
                   std::to_string(platform::LobbyClockMs() - startedMs_) + " ms after setting out, " +
                   std::to_string(held - next_) + " ticks behind, the " + std::to_string(next_) +
                   " ticks before run at once");
  }
  return true;
}

bool Watcher::RunOne(std::string& error) {
  // Frame must have found this tick due, as the index is not checked here.
  const TickCommands& record = client_.Ticks()[static_cast<std::size_t>(next_)];
  const TickEvents events = match_.RunTick(record);
  const std::uint64_t hash = match_.StateHash();
  if (recorder_) recorder_->Record(record, hash);
  if (options_.trace) {
    out_ << TraceLine(next_, match_, events, hash) << "\n";
    if (!out_) {
      error = "cannot write the trace to standard output";
      return false;
    }
  }
  ++next_;
  return true;
}

bool Watcher::Over() const {
  if (!started_) return false;
  const std::uint32_t length = client_.Terms().matchTicks;
  // A length of 0 means no fixed end: the match is then over when the stream is complete and every
  // held tick has run. With a length of 2400, it ends after tick 2399.
  return (length != 0 && next_ >= static_cast<int>(length)) ||
         (client_.Complete() && next_ == static_cast<int>(client_.Ticks().size()));
}

int Watcher::Finish() {
  std::string error;
  if (recorder_ && !recorder_->Save(options_.recordPath, error)) return Fail(err_, error, kRunFailure);
  // The summary is left out when tracing, so standard output then carries trace lines only.
  if (!options_.trace) {
    out_ << "ticks " << next_ << ", score " << match_.world.score[0] << ":" << match_.world.score[1] << "\n";
  }
  // Flushing first lets a failed write show in the stream state tested next.
  out_.flush();
  return out_ ? 0 : Fail(err_, "cannot write to standard output", kRunFailure);
}

}  // namespace

int RunWatch(const SimOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  // Checked before the lobby is contacted, so a bad path is reported as bad input rather than a
  // failed run.
  if (!options.recordPath.empty() && !replay::CheckRecordPath(options.recordPath, error)) {
    return Fail(err, error, kBadInput);
  }
  std::unique_ptr<platform::LobbyLink> link = platform::LobbyLink::Open(options.net.lobby, error);
  if (!link) return Fail(err, "the lobby at " + options.net.lobby + ": " + error, kRunFailure);
  net::RoomSecret secret;
  if (!net::DrawRoomSecret(secret)) return Fail(err, "the system's random source gave nothing", kRunFailure);
  net::WatchClient client(options.net.lobby, secret, options.net.watchCode, platform::LobbyClockMs());
  Watcher watcher(options, out, err, std::move(link), std::move(client));
  return watcher.Run();
}

}  // namespace sim
