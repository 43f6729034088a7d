// One side of an online match over a transport: the handshake (versions, seed, settings), then every
// frame the inputs both ways, the rollback, the clocks kept together and the hashes compared, until
// the match ends, a side leaves or the two machines' matches differ.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/clock_sync.h"
#include "net/hash_check.h"
#include "net/packet.h"
#include "net/rollback_session.h"
#include "net/session_log.h"
#include "net/transport.h"
#include "net/waiting_room.h"

namespace net {

// What the host decides for both: the seed, the settings applied before tick 0, the match's length.
struct MatchTerms {
  std::uint64_t seed = 0;
  std::vector<std::string> settings;
  std::uint32_t matchTicks = 0;  // 0: no end
};

struct SessionConfig {
  Side side = Side::Host;
  int inputDelay = 0;  // 0 to kMaxInputDelay, or kAutoInputDelay
  std::string gameVersion;
  std::uint16_t replayFormat = 0;
  MatchTerms terms;            // the host's; the joiner learns the host's in the handshake
  std::uint32_t sessionId = 1;  // the host's pick; not 0
  // The joiner's say on the host's terms: false, with a reason, refuses the match on both sides.
  std::function<bool(const MatchTerms&, std::string&)> acceptTerms;
  std::string peerName;        // the joiner's words for where it joins ("localhost:24642")
  int connectTimeoutMs = 9000;   // the joiner must be welcomed by then
  int waitForPeerMs = 0;         // how long the host waits for a joiner; 0: for ever
  // No progress heard for this long in a match: the connection is shown interrupted, then given up.
  int interruptedAfterMs = 1000;
  int lostAfterMs = 30000;
  std::string logPath;  // where the session's decisions are logged (GRIDBRAWL_LOG); empty: nowhere
  // Host: the match's secret that lets its joiner back in after its game ended (0: no rejoining). Joiner:
  // the token a welcome gave an earlier game of this player's at this address (0: none).
  std::uint64_t rejoinToken = 0;
  // How long either side keeps a silent match for the other's return: past lostAfterMs it says the
  // connection was lost, and past this the match ends.
  int rejoinWithinMs = 60000;
  // Host: this game takes back a match it hosted whose game ended; sessionId and rejoinToken are that
  // match's, and the joiner that stayed sends the match. Given up after rejoinWithinMs.
  bool comingBack = false;
};

// The input delay that covers a one-way trip of half this round trip, in whole ticks, up to the most.
int PickInputDelay(int roundTripMs);

// The host's session id from a seed (the match's, or the clock's): never 0.
std::uint32_t SessionIdFrom(std::uint64_t seed);

// The rejoin token from what a ticket kept for this place (token, session; 0: none): the joiner's for a
// game of its own that ended mid-match; for a host, the match its earlier game hosted, to take back, or
// else freshToken for a new match.
void TakeRejoinTicket(SessionConfig& config, std::uint64_t token, std::uint32_t session, std::uint64_t freshToken);

enum class SessionState { Connecting, Playing, Finished, Ended };

// PeerLeft: the other side said it left (Quit, Esc, the close box); Lost: it fell silent or its connection broke.
enum class Ending { None, Refused, Unreachable, NobodyJoined, PeerLeft, Lost, Desync, LeftHere };

// The word a side's replay of a match that went out of step is named by: "desync-host", "desync-joiner".
const char* DesyncReplayWord(Side side);

struct SessionStats {
  int ticksRun = 0;
  int waitingFrames = 0;  // frames no tick ran because the prediction window was full
  int slowedFrames = 0;   // frames let pass because this side ran ahead
  int hashesChecked = 0;
  int medianRoundTripMs = 0;
  DepthHistogram depths;
};

class PeerSession : public ConfirmedTickSink {
 public:
  PeerSession(Transport& transport, SessionConfig config);
  PeerSession(const PeerSession&) = delete;
  PeerSession& operator=(const PeerSession&) = delete;

  // Handles what arrived, waiting at most waitMs for the first event. Stops early when the match has
  // just been agreed, so that what follows waits for Begin.
  void Poll(std::uint32_t nowMs, int waitMs);

  SessionState State() const { return state_; }
  Ending HowEnded() const { return ending_; }
  // Why the match ended, for the player; empty while it goes on.
  const std::string& EndMessage() const { return message_; }
  int DesyncTick() const { return desyncTick_; }
  // The host's players turned away before a match (another version, their refusal of the terms): how
  // many, and the last one's reason. The host goes on waiting.
  int Refusals() const { return refusals_; }
  const std::string& LastRefusal() const { return lastRefusal_; }
  // The agreed match: valid once Playing.
  const MatchTerms& Terms() const { return config_.terms; }

  // Once Playing: the front end builds the match from Terms() and hands it over. sink hears of every
  // final tick (may be null).
  void Begin(MatchRunner& runner, ConfirmedTickSink* sink);
  bool Begun() const { return rollback_ != nullptr; }

  // A frame of play: true when a tick should run now; the front end then reads the local input for
  // NextLocalTick() and calls RunTick.
  bool TickDue(std::uint32_t nowMs);
  int NextLocalTick() const { return rollback_ ? rollback_->NextLocalTick() : 0; }
  int CurrentTick() const { return rollback_ ? rollback_->CurrentTick() : 0; }
  void RunTick(const SideInput& local);
  // The frame's end: the mispredicted ticks put right, the hashes compared, the packet sent.
  void EndFrame(std::uint32_t nowMs);
  // Tells the other side this one has gone, and lets the connection go.
  void Leave();

  // Joiner: the token that lets it back into this match, to be kept where a game started again finds it.
  std::uint64_t RejoinToken() const { return config_.rejoinToken; }
  // Joiner: the final ticks it was sent on coming back, run silently at Begin; 0 for a new match.
  int ResumedTicks() const { return static_cast<int>(resumeTicks_); }
  // How many times the other side came back and was sent the match, and the tick it last came back at.
  int Rejoins() const { return rejoins_; }
  int RejoinTick() const { return rejoinTick_; }
  // Silent past the point a connection is given up for lost, and still holding the match for the other
  // side's return.
  bool AwaitingReturn(std::uint32_t nowMs) const;
  // Host: still waiting to take back the match its earlier game hosted.
  bool ComingBack() const { return comingBack_; }
  std::uint32_t SessionId() const { return session_; }

  bool Waiting() const { return waiting_; }
  // This side's input delay, once Playing; whether it was picked from the handshake's round trip, and
  // that round trip (the joiner measures it from its greeting to the welcome and tells the host).
  int InputDelay() const { return config_.inputDelay; }
  bool InputDelayPicked() const { return autoDelay_; }
  int HandshakeRoundTripMs() const { return handshakeRttMs_; }
  // Playing, and nothing that moves the match on has come for a while; the match holds meanwhile.
  bool Interrupted(std::uint32_t nowMs) const;
  // How long nothing has moved the match on.
  std::uint32_t SilentMs(std::uint32_t nowMs) const { return ElapsedMs(nowMs, progressMs_); }
  // While interrupted: the whole seconds left before the match is given up (or, while awaiting the
  // joiner's return, before that ends).
  int SecondsLeft(std::uint32_t nowMs) const;
  int RoundTripMs() const { return clock_.RoundTripMs(); }
  int RollbackDepth() const { return rollback_ ? rollback_->LastDepth() : 0; }
  SessionStats Stats() const;

 private:
  void TickConfirmed(int tick, const TickCommands& record, std::uint64_t hash) override;
  void Handle(const TransportEvent& event, std::uint32_t nowMs);
  void HandleConnect(PeerId peer, std::uint32_t nowMs);
  void HandleMessage(PeerId peer, const std::string& bytes, std::uint32_t nowMs);
  void HandleHandshake(const Message& message, std::uint32_t nowMs);
  void PeerGone(Ending ending);
  bool OtherProtocol(const std::string& bytes, std::string& why) const;
  void HandleGuest(PeerId peer, const std::string& bytes, std::uint32_t nowMs);
  void RefuseGuest(PeerId peer, const std::string& why);
  void NoteRefusal(const std::string& why);
  void SendWelcome(PeerId peer);
  void HandleWelcome(const Welcome& welcome, std::uint32_t nowMs);
  void Seat(PeerId peer, const Ready& ready, std::uint32_t nowMs);
  bool Rejoinable() const;
  void HandleReturn(PeerId peer, const Hello& hello, std::uint32_t nowMs);
  void Rejoin(PeerId peer, std::uint32_t nowMs);
  void HandleHistory(const History& history, std::uint32_t nowMs);
  void HandleComebackHello(PeerId peer, const Hello& hello, std::uint32_t nowMs);
  void TakeMatchBack(PeerId peer, const Welcome& match, std::uint32_t nowMs);
  void Knock(std::uint32_t nowMs);
  void HandleKnockConnect(std::uint32_t nowMs);
  void HandleKnockReply(const std::string& bytes, std::uint32_t nowMs);
  void ForgetPeerFrom(int tick, std::uint32_t nowMs);
  void SendMatch(PeerId peer, std::uint32_t resumeTicks);
  bool TooLongToCatchUp(std::uint32_t resumeTicks, std::uint32_t matchTicks, std::string& why) const;
  Welcome MakeWelcome() const;
  bool InWindow(const Commands& commands) const;
  void HandleCommands(const Commands& commands, std::uint32_t nowMs);
  void HandleInMatch(const Message& message, std::uint32_t nowMs);
  bool VersionsDiffer(const std::string& hostVersion, std::uint16_t hostFormat, const std::string& joinerVersion,
                      std::uint16_t joinerFormat, std::string& why) const;
  void Refuse(PeerId peer, const std::string& reason);
  void RefuseMatch(const std::string& why);
  void SendReliable(const Message& message);
  void SendCommands(std::uint32_t nowMs);
  void CheckTimeouts(std::uint32_t nowMs);
  void LogTimeout(const char* what, std::uint32_t nowMs);
  void CheckEnd();
  void End(Ending ending, std::string message);
  void EndOnDesync(int tick);

  Transport& transport_;
  SessionConfig config_;
  SessionState state_ = SessionState::Connecting;
  Ending ending_ = Ending::None;
  std::string message_;
  std::optional<PeerId> peer_;
  std::uint32_t session_ = 0;
  std::optional<std::uint32_t> startedMs_;
  std::uint32_t progressMs_ = 0;  // when the other side last moved the match on
  WaitingRoom room_;
  bool autoDelay_ = false;
  std::uint32_t helloSentMs_ = 0;
  int handshakeRttMs_ = 0;
  int refusals_ = 0;
  std::string lastRefusal_;
  std::unique_ptr<RollbackSession> rollback_;
  std::vector<TickCommands> finalTicks_;  // every final tick's record, for the other side's return
  std::vector<TickCommands> history_;     // the joiner's, as it comes back: what the host sent so far
  std::uint32_t resumeTicks_ = 0;
  std::uint32_t historyHeardMs_ = 0;
  int rejoins_ = 0;
  int rejoinTick_ = 0;
  bool comingBack_ = false;
  std::optional<PeerId> knock_;  // the joiner's new connection to a silent host, while it is tried
  std::optional<std::uint32_t> knockedMs_;
  ConfirmedTickSink* sink_ = nullptr;
  ClockSync clock_;
  HashCheck hashes_;
  int peerReceived_ = 0;       // this side's ticks the other side has acknowledged
  int peerChecked_ = 0;        // this side's hashes the other side has acknowledged comparing
  // The highest word heard on each, for telling progress from repeats.
  int highestRemoteTick_ = -1;
  int highestReceived_ = 0;
  int highestChecked_ = 0;
  int hashCursor_ = 0;         // where the next packet's hashes start
  bool peerFinished_ = false;
  bool finishSent_ = false;
  bool waiting_ = false;
  int desyncTick_ = -1;
  int waitingFrames_ = 0;
  int slowedFrames_ = 0;
  int ticksRun_ = 0;
  std::unique_ptr<SessionLog> log_;  // null: nothing is logged
  std::optional<std::uint32_t> interruptionLogged_;  // the progress time whose silence was logged
};

}  // namespace net
