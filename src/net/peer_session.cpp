// The session: the handshake's checks on both sides, one commands packet a frame, and the ways a match ends.
#include "net/peer_session.h"

#include <algorithm>
#include <iostream>

namespace net {
namespace {

constexpr int kMaxTickNumber = 1 << 30;  // a tick past this is a damaged or foreign packet's
constexpr const char* kLostWords = "The connection to the other player was lost";
// A match this long (three hours of play) is the most a joiner coming back catches up with.
constexpr std::uint32_t kMaxResumeTicks = 3 * 60 * 60 * 1000 / kTickMs;
// A joiner whose host is silent this long tries a new connection beside the old one, and again this
// often: a host whose game ended and was started again listens anew and knows nothing of the old one.
constexpr std::uint32_t kKnockAfterMs = 3000;
constexpr std::uint32_t kKnockEveryMs = 2000;
constexpr const char* kTakenWords = "a match is already being played there";

std::string VersionWords(const std::string& version, std::uint16_t format) {
  return "Gridbrawl " + version + " (replay format " + std::to_string(format) + ")";
}

}  // namespace

int PickInputDelay(int roundTripMs) {
  return std::clamp((roundTripMs / 2 + kTickMs / 2) / kTickMs, 0, kMaxInputDelay);
}

std::uint32_t SessionIdFrom(std::uint64_t seed) { return static_cast<std::uint32_t>(seed * 2654435761u) | 1u; }

void TakeRejoinTicket(SessionConfig& config, std::uint64_t token, std::uint32_t session, std::uint64_t freshToken) {
  if (config.side == Side::Joiner) {
    config.rejoinToken = token;
  } else if (token != 0 && session != 0) {
    config.comingBack = true;
    config.rejoinToken = token;
    config.sessionId = session;
  } else {
    config.rejoinToken = freshToken;
  }
}

const char* DesyncReplayWord(Side side) { return side == Side::Host ? "desync-host" : "desync-joiner"; }

PeerSession::PeerSession(Transport& transport, SessionConfig config)
    : transport_(transport), config_(std::move(config)) {
  autoDelay_ = config_.inputDelay == kAutoInputDelay;
  config_.inputDelay = std::clamp(config_.inputDelay, 0, kMaxInputDelay);
  if (config_.side == Side::Host) session_ = config_.sessionId != 0 ? config_.sessionId : 1;
  comingBack_ = config_.side == Side::Host && config_.comingBack && config_.rejoinToken != 0;
  if (!config_.logPath.empty()) {
    log_ = std::make_unique<SessionLog>(config_.logPath, config_.side == Side::Host ? "host" : "joiner", std::cerr);
    if (!log_->IsOpen()) log_.reset();
    hashes_.SetLog(log_.get());
  }
}

void PeerSession::Poll(std::uint32_t nowMs, int waitMs) {
  if (!startedMs_) startedMs_ = nowMs;
  // What the last frames logged goes to the file here, between ticks.
  if (log_) {
    log_->Write();
    log_->SetNow(nowMs);
  }
  TransportEvent event;
  int wait = waitMs;
  std::uint32_t latest = nowMs;
  while (transport_.Poll(event, wait)) {
    wait = 0;
    // A packet is taken at the time it came; one that came during the wait is later than nowMs.
    const std::uint32_t at = event.atMs != 0 ? event.atMs : nowMs;
    if (static_cast<std::int32_t>(at - latest) > 0) latest = at;
    if (log_) log_->SetNow(at);
    Handle(event, at);
    // Whatever came with the welcome waits in the transport for the match to be built.
    if (state_ == SessionState::Playing && !Begun()) break;
  }
  CheckTimeouts(latest);
}

void PeerSession::Handle(const TransportEvent& event, std::uint32_t nowMs) {
  switch (event.kind) {
    case TransportEvent::Kind::Connected: HandleConnect(event.peer, nowMs); break;
    case TransportEvent::Kind::Received: HandleMessage(event.peer, event.bytes, nowMs); break;
    case TransportEvent::Kind::Disconnected:
      room_.Left(event.peer);
      if (knock_ && event.peer == *knock_) knock_.reset();
      if (!peer_ || event.peer != *peer_) break;
      peer_.reset();
      // A joiner that went before its match was all sent: the match waits for another try.
      if (comingBack_) {
        history_.clear();
        resumeTicks_ = 0;
      }
      // A side that leaves says so first; a connection that just goes was lost, unless its player may
      // come back: the match then holds as through any silence.
      if (state_ == SessionState::Playing && !Rejoinable()) PeerGone(Ending::Lost);
      if (state_ == SessionState::Connecting && config_.side == Side::Joiner) {
        End(Ending::Unreachable, "The host at " + config_.peerName + " closed the connection");
      }
      break;
    case TransportEvent::Kind::None: break;
  }
}

// Until a match is agreed the host lets everyone into the waiting room; then only while its joiner may
// come back, and refuses any other. The joiner greets the host.
void PeerSession::HandleConnect(PeerId peer, std::uint32_t nowMs) {
  if (knock_ && peer == *knock_) {
    HandleKnockConnect(nowMs);
  } else if (config_.side == Side::Host && (state_ == SessionState::Connecting || Rejoinable())) {
    room_.Arrived(peer, nowMs);
  } else if (state_ != SessionState::Connecting || peer_) {
    Refuse(peer, kTakenWords);
  } else {
    peer_ = peer;
    helloSentMs_ = nowMs;
    SendReliable(Hello{config_.gameVersion, config_.replayFormat, config_.rejoinToken});
    transport_.Flush();
  }
}

// A packet of our kind but of another protocol version: the reason it cannot be read, for both players.
bool PeerSession::OtherProtocol(const std::string& bytes, std::string& why) const {
  int version = 0;
  if (!PeekProtocolVersion(bytes, version) || version == kProtocolVersion) return false;
  why = "the other game speaks online protocol " + std::to_string(version) + " and this one protocol " +
        std::to_string(kProtocolVersion);
  return true;
}

void PeerSession::HandleMessage(PeerId peer, const std::string& bytes, std::uint32_t nowMs) {
  if (config_.side == Side::Host && room_.Has(peer)) {
    HandleGuest(peer, bytes, nowMs);
    return;
  }
  if (knock_ && peer == *knock_) {
    HandleKnockReply(bytes, nowMs);
    return;
  }
  // Before a match only guests speak to the host, or the joiner sending back the match it comes back to.
  if (config_.side == Side::Host && state_ == SessionState::Connecting && !comingBack_) return;
  if (!peer_ || peer != *peer_) return;
  Message message;
  if (!Decode(bytes, message)) {
    std::string why;
    if (state_ == SessionState::Connecting && OtherProtocol(bytes, why)) RefuseMatch(why);
    return;
  }
  // A refusal comes before the match has a session: the host may refuse the joiner's greeting.
  if (const auto* refuse = std::get_if<net::Refuse>(&message); refuse && state_ != SessionState::Finished) {
    if (Rejoinable()) {
      // A joiner come back that will not play on after all: the match waits on for another try.
      NoteRefusal(refuse->reason);
      transport_.Disconnect(*peer_);
      peer_.reset();
    } else {
      End(Ending::Refused, refuse->reason);
    }
    return;
  }
  if (state_ == SessionState::Connecting) {
    HandleHandshake(message, nowMs);
  } else if (SessionOf(message) == session_ && (state_ == SessionState::Playing || state_ == SessionState::Finished)) {
    HandleInMatch(message, nowMs);
  }
}

void PeerSession::HandleHandshake(const Message& message, std::uint32_t nowMs) {
  const auto* welcome = std::get_if<Welcome>(&message);
  if (welcome != nullptr && config_.side == Side::Joiner) HandleWelcome(*welcome, nowMs);
  if (const auto* history = std::get_if<History>(&message)) HandleHistory(*history, nowMs);
  if (state_ == SessionState::Playing) progressMs_ = nowMs;
}

// A guest of the host's waiting room: refused, whatever it is, without ending anything here; welcomed
// when it greets as this game does; and the first welcomed one to take the match plays it.
void PeerSession::HandleGuest(PeerId peer, const std::string& bytes, std::uint32_t nowMs) {
  Message message;
  std::string why;
  if (!Decode(bytes, message)) {
    if (OtherProtocol(bytes, why)) RefuseGuest(peer, why);
  } else if (const auto* hello = std::get_if<Hello>(&message); hello && state_ != SessionState::Connecting) {
    HandleReturn(peer, *hello, nowMs);
  } else if (hello && comingBack_) {
    HandleComebackHello(peer, *hello, nowMs);
  } else if (hello) {
    if (VersionsDiffer(config_.gameVersion, config_.replayFormat, hello->gameVersion, hello->replayFormat, why)) {
      RefuseGuest(peer, why);
    } else {
      SendWelcome(peer);
      room_.Welcomed(peer, nowMs);
    }
  } else if (const auto* refuse = std::get_if<net::Refuse>(&message)) {
    // The joiner will not play on these terms: the host hears why and waits for another.
    NoteRefusal(refuse->reason);
    room_.Left(peer);
    transport_.Disconnect(peer);
    transport_.Flush();
  } else if (const auto* ready = std::get_if<Ready>(&message); ready && ready->session == session_ && room_.WasWelcomed(peer)) {
    Seat(peer, *ready, nowMs);
  } else if (const auto* match = std::get_if<Welcome>(&message); match && comingBack_ && room_.WasWelcomed(peer)) {
    TakeMatchBack(peer, *match, nowMs);
  }
}

// The first welcomed guest to take the match plays it; the rest are turned away.
void PeerSession::Seat(PeerId peer, const Ready& ready, std::uint32_t nowMs) {
  peer_ = peer;
  for (PeerId other : room_.TakeAllBut(peer)) Refuse(other, kTakenWords);
  handshakeRttMs_ = ready.roundTripMs;
  if (autoDelay_) config_.inputDelay = ready.inputDelay;
  state_ = SessionState::Playing;
  progressMs_ = nowMs;
}

// Either side keeps the other's place while a match is played, so that a game that ended can come back.
bool PeerSession::Rejoinable() const {
  return config_.rejoinToken != 0 && state_ == SessionState::Playing && Begun();
}

// Only the match's own joiner, proved by the token its welcome gave it, comes back; anyone else is
// turned away as during any match.
void PeerSession::HandleReturn(PeerId peer, const Hello& hello, std::uint32_t nowMs) {
  std::string why;
  if (VersionsDiffer(config_.gameVersion, config_.replayFormat, hello.gameVersion, hello.replayFormat, why)) {
    RefuseGuest(peer, why);
  } else if (!Rejoinable() || hello.rejoinToken != config_.rejoinToken) {
    Refuse(peer, kTakenWords);
    room_.Left(peer);
  } else {
    Rejoin(peer, nowMs);
  }
}

// The joiner's new game takes the old one's place: what was heard from the old one past the final ticks
// is forgotten, and the new one is sent the match and every final tick, to run before it plays on.
void PeerSession::Rejoin(PeerId peer, std::uint32_t nowMs) {
  room_.Left(peer);
  if (peer_) transport_.Disconnect(*peer_);
  peer_ = peer;
  const int from = rollback_->ConfirmedTicks();
  ForgetPeerFrom(from, nowMs);
  SendMatch(peer, static_cast<std::uint32_t>(from));
  if (log_) log_->Comeback("joiner-back", from);
}

// What was heard from the other side's old game past the final ticks is forgotten: its new one sends
// its own. Its word on what it holds of this side starts over.
void PeerSession::ForgetPeerFrom(int tick, std::uint32_t nowMs) {
  rollback_->ForgetRemoteFrom(tick);
  hashes_.ForgetRemoteFrom(tick);
  clock_.ForgetPeer();
  peerReceived_ = tick;
  peerChecked_ = 0;
  highestRemoteTick_ = -1;
  highestReceived_ = 0;
  highestChecked_ = 0;
  hashCursor_ = 0;
  peerFinished_ = false;
  progressMs_ = nowMs;
}

// The match as the side that stayed holds it, for the other side's game come back: the terms, then
// every final tick so far, to run before it plays on.
void PeerSession::SendMatch(PeerId peer, std::uint32_t resumeTicks) {
  rejoins_ += 1;
  rejoinTick_ = static_cast<int>(resumeTicks);
  Welcome welcome = MakeWelcome();
  welcome.resumeTicks = resumeTicks;
  transport_.Send(peer, Channel::Reliable, Encode(welcome));
  for (const History& part : HistoryMessages(session_, finalTicks_)) transport_.Send(peer, Channel::Reliable, Encode(part));
  transport_.Flush();
}

// A host come back answers only the match's joiner, greeting with the match's token, and shows it is
// that match's host: its session and token, with no terms of its own. Anyone else is turned away.
void PeerSession::HandleComebackHello(PeerId peer, const Hello& hello, std::uint32_t nowMs) {
  std::string why;
  if (VersionsDiffer(config_.gameVersion, config_.replayFormat, hello.gameVersion, hello.replayFormat, why)) {
    RefuseGuest(peer, why);
  } else if (hello.rejoinToken != config_.rejoinToken || peer_) {
    // Another's token, or the match is being sent back already.
    Refuse(peer, kTakenWords);
    room_.Left(peer);
  } else {
    Welcome proof;
    proof.session = session_;
    proof.gameVersion = config_.gameVersion;
    proof.replayFormat = config_.replayFormat;
    proof.rejoinToken = config_.rejoinToken;
    transport_.Send(peer, Channel::Reliable, Encode(proof));
    transport_.Flush();
    room_.Welcomed(peer, nowMs);
  }
}

// The joiner that stayed sends the match back: its terms and how many final ticks follow as history.
void PeerSession::TakeMatchBack(PeerId peer, const Welcome& match, std::uint32_t nowMs) {
  std::string why;
  if (match.session != session_ || match.rejoinToken != config_.rejoinToken) {
    Refuse(peer, kTakenWords);
    room_.Left(peer);
    return;
  }
  if (VersionsDiffer(config_.gameVersion, config_.replayFormat, match.gameVersion, match.replayFormat, why) ||
      TooLongToCatchUp(match.resumeTicks, match.matchTicks, why)) {
    RefuseGuest(peer, why);
    return;
  }
  peer_ = peer;
  for (PeerId other : room_.TakeAllBut(peer)) Refuse(other, kTakenWords);
  // The match's terms hold, whatever this game was started with.
  config_.terms = MatchTerms{match.seed, match.settings, match.matchTicks};
  resumeTicks_ = match.resumeTicks;
  historyHeardMs_ = nowMs;
  if (resumeTicks_ == 0) {
    state_ = SessionState::Playing;
    progressMs_ = nowMs;
  }
}

bool PeerSession::TooLongToCatchUp(std::uint32_t resumeTicks, std::uint32_t matchTicks, std::string& why) const {
  if (resumeTicks <= std::min(kMaxResumeTicks, matchTicks != 0 ? matchTicks : kMaxResumeTicks)) return false;
  why = "the match has run " + std::to_string(resumeTicks) + " ticks, more than a game coming back can catch up with";
  return true;
}

// A new connection to the silent host, in place of the last one tried.
void PeerSession::Knock(std::uint32_t nowMs) {
  if (knock_) transport_.Disconnect(*knock_);
  knock_.reset();
  knockedMs_ = nowMs;
  PeerId peer = 0;
  if (transport_.ConnectAgain(peer)) knock_ = peer;
  if (log_) log_->Comeback("knock", CurrentTick());
}

// Through the new connection the joiner greets as a game come back would; unless the old connection
// has come back meanwhile.
void PeerSession::HandleKnockConnect(std::uint32_t nowMs) {
  if (!Interrupted(nowMs)) {
    transport_.Disconnect(*knock_);
    knock_.reset();
  } else {
    transport_.Send(*knock_, Channel::Reliable, Encode(Hello{config_.gameVersion, config_.replayFormat, config_.rejoinToken}));
  }
  transport_.Flush();
}

// The match's host answers with the match's session and token. A host whose game never ended took the
// new connection for a game of this side's come back, and sends the final ticks this side has run
// already; a host come back sends none, and is sent the match. Whoever else answers is let go.
void PeerSession::HandleKnockReply(const std::string& bytes, std::uint32_t nowMs) {
  Message message;
  if (!Decode(bytes, message)) return;
  const auto* answer = std::get_if<Welcome>(&message);
  if (answer == nullptr && !std::holds_alternative<net::Refuse>(message)) return;
  const PeerId peer = *knock_;
  knock_.reset();
  if (answer == nullptr || !Rejoinable()) {
    transport_.Disconnect(peer);
    transport_.Flush();
    return;
  }
  if (answer->session != session_ || answer->rejoinToken != config_.rejoinToken) {
    Refuse(peer, "the host there is not in this game's match");
    return;
  }
  if (peer_) transport_.Disconnect(*peer_);
  peer_ = peer;
  const int from = rollback_->ConfirmedTicks();
  ForgetPeerFrom(from, nowMs);
  if (answer->resumeTicks > 0) {
    peerReceived_ = std::min(static_cast<int>(std::min<std::uint32_t>(answer->resumeTicks, kMaxTickNumber)), rollback_->NextLocalTick());
    if (log_) log_->Comeback("reconnected", from);
  } else {
    SendMatch(peer, static_cast<std::uint32_t>(from));
    if (log_) log_->Comeback("host-back", from);
  }
}

void PeerSession::RefuseGuest(PeerId peer, const std::string& why) {
  Refuse(peer, why);
  room_.Left(peer);
  NoteRefusal(why);
}

void PeerSession::NoteRefusal(const std::string& why) {
  refusals_ += 1;
  lastRefusal_ = why;
}

bool PeerSession::VersionsDiffer(const std::string& hostVersion, std::uint16_t hostFormat,
                                 const std::string& joinerVersion, std::uint16_t joinerFormat,
                                 std::string& why) const {
  if (hostVersion == joinerVersion && hostFormat == joinerFormat) return false;
  why = "the host has " + VersionWords(hostVersion, hostFormat) + " and the joiner " +
        VersionWords(joinerVersion, joinerFormat) + ": both need the same to play online";
  return true;
}

Welcome PeerSession::MakeWelcome() const {
  Welcome welcome;
  welcome.session = session_;
  welcome.gameVersion = config_.gameVersion;
  welcome.replayFormat = config_.replayFormat;
  welcome.seed = config_.terms.seed;
  welcome.matchTicks = config_.terms.matchTicks;
  welcome.settings = config_.terms.settings;
  welcome.rejoinToken = config_.rejoinToken;
  return welcome;
}

void PeerSession::SendWelcome(PeerId peer) {
  transport_.Send(peer, Channel::Reliable, Encode(MakeWelcome()));
  transport_.Flush();
}

void PeerSession::HandleWelcome(const Welcome& welcome, std::uint32_t nowMs) {
  std::string why;
  if (VersionsDiffer(welcome.gameVersion, welcome.replayFormat, config_.gameVersion, config_.replayFormat, why)) {
    RefuseMatch(why);
    return;
  }
  MatchTerms terms{welcome.seed, welcome.settings, welcome.matchTicks};
  if (config_.acceptTerms && !config_.acceptTerms(terms, why)) {
    RefuseMatch(why);
    return;
  }
  config_.terms = std::move(terms);
  session_ = welcome.session;
  config_.rejoinToken = welcome.rejoinToken;
  // The greeting's round trip picks the delay for whichever side asked for one to be picked: both then
  // play with the same.
  handshakeRttMs_ = static_cast<int>(std::min<std::uint32_t>(ElapsedMs(nowMs, helloSentMs_), 0xFFFF));
  const int picked = PickInputDelay(handshakeRttMs_);
  if (autoDelay_) config_.inputDelay = picked;
  if (TooLongToCatchUp(welcome.resumeTicks, welcome.matchTicks, why)) {
    RefuseMatch(why);
    return;
  }
  if (welcome.resumeTicks > 0) {
    // Coming back: the match is taken once every final tick so far has come.
    resumeTicks_ = welcome.resumeTicks;
    historyHeardMs_ = nowMs;
    return;
  }
  SendReliable(Ready{session_, static_cast<std::uint8_t>(picked), static_cast<std::uint16_t>(handshakeRttMs_)});
  transport_.Flush();
  state_ = SessionState::Playing;
}

void PeerSession::HandleHistory(const History& history, std::uint32_t nowMs) {
  if (resumeTicks_ == 0 || history.session != session_ || history.firstTick != history_.size()) return;
  const std::size_t room = resumeTicks_ - history_.size();
  history_.insert(history_.end(), history.records.begin(),
                  history.records.begin() + static_cast<std::ptrdiff_t>(std::min(room, history.records.size())));
  historyHeardMs_ = nowMs;
  if (history_.size() == resumeTicks_) state_ = SessionState::Playing;
}

void PeerSession::HandleInMatch(const Message& message, std::uint32_t nowMs) {
  if (const auto* commands = std::get_if<Commands>(&message)) {
    HandleCommands(*commands, nowMs);
  } else if (const auto* presses = std::get_if<Presses>(&message)) {
    if (!rollback_ || presses->tick > static_cast<std::uint32_t>(rollback_->NextLocalTick() + kMaxPredictionTicks + kMaxInputDelay)) return;
    const int before = rollback_->RemoteTicks();
    rollback_->ReceivePresses(static_cast<int>(presses->tick), presses->actions);
    if (rollback_->RemoteTicks() > before) progressMs_ = nowMs;
  } else if (std::holds_alternative<net::Leave>(message)) {
    if (state_ == SessionState::Playing) PeerGone(Ending::PeerLeft);
  } else if (const auto* desync = std::get_if<Desync>(&message)) {
    if (state_ != SessionState::Playing) return;
    EndOnDesync(static_cast<int>(std::min<std::uint32_t>(desync->tick, kMaxTickNumber)));
  } else if (const auto* finished = std::get_if<Finished>(&message)) {
    peerFinished_ = finished->ticks == config_.terms.matchTicks;
    if (peerFinished_) progressMs_ = nowMs;
  }
}

// Where the other side may stand at most: its tick cannot pass this side's inputs by more than the
// prediction window, nor its own inputs its tick by more than the input delay.
bool PeerSession::InWindow(const Commands& m) const {
  const std::uint64_t farthest = static_cast<std::uint64_t>(rollback_->NextLocalTick()) + kMaxPredictionTicks;
  return m.tick <= farthest && std::uint64_t{m.firstTick} + m.records.size() <= std::uint64_t{m.tick} + kMaxInputDelay;
}

void PeerSession::HandleCommands(const Commands& m, std::uint32_t nowMs) {
  // Ticks no true partner can be at are refused whole: they would freeze the clocks' highest tick heard.
  if (!rollback_ || !InWindow(m)) return;
  const int remoteTicksBefore = rollback_->RemoteTicks();
  const int checkedBefore = hashes_.Checked();
  // The latest word on what the other side holds of ours stands, never past what this side has: a
  // stray packet's figures are put right by the next, and an old packet only makes this side resend.
  peerReceived_ = static_cast<int>(std::min<std::uint32_t>(m.received, static_cast<std::uint32_t>(rollback_->NextLocalTick())));
  peerChecked_ = static_cast<int>(std::min<std::uint32_t>(m.hashesChecked, static_cast<std::uint32_t>(rollback_->ConfirmedTicks())));
  for (std::size_t i = 0; i < m.records.size(); ++i) {
    rollback_->ReceiveKeys(static_cast<int>(m.firstTick + i), m.records[i].keys, m.records[i].presses);
  }
  if (m.firstHashTick < kMaxTickNumber) hashes_.AddRemote(static_cast<int>(m.firstHashTick), m.hashes);
  clock_.Heard(nowMs, m.sentMs, m.echoMs, m.echoAgeMs, static_cast<int>(m.tick), m.advantage);
  // Only what moves the match on counts as hearing from the other side: repeats keep nobody waiting.
  const bool progress = static_cast<int>(m.tick) > highestRemoteTick_ || peerReceived_ > highestReceived_ ||
                        peerChecked_ > highestChecked_ || rollback_->RemoteTicks() > remoteTicksBefore ||
                        hashes_.Checked() > checkedBefore;
  highestRemoteTick_ = std::max(highestRemoteTick_, static_cast<int>(m.tick));
  highestReceived_ = std::max(highestReceived_, peerReceived_);
  highestChecked_ = std::max(highestChecked_, peerChecked_);
  if (progress) progressMs_ = nowMs;
}

void PeerSession::Begin(MatchRunner& runner, ConfirmedTickSink* sink) {
  sink_ = sink;
  rollback_ = std::make_unique<RollbackSession>(runner, config_.side, config_.inputDelay, this);
  rollback_->SetLog(log_.get());
  if (!history_.empty()) {
    rollback_->Resume(history_, config_.inputDelay);
    history_ = {};
    if (log_) log_->Comeback("resumed", rollback_->CurrentTick());
  }
  comingBack_ = false;
}

bool PeerSession::TickDue(std::uint32_t nowMs) {
  waiting_ = false;
  if (log_) log_->SetNow(nowMs);
  if (state_ != SessionState::Playing || !rollback_) return false;
  if (config_.terms.matchTicks != 0 && rollback_->CurrentTick() >= static_cast<int>(config_.terms.matchTicks)) {
    return false;
  }
  if (!rollback_->ReadyToRun()) {
    waiting_ = true;
    waitingFrames_ += 1;
    if (log_) log_->WaitForInput(rollback_->CurrentTick(), rollback_->RemoteTicks());
    return false;
  }
  if (clock_.ShouldSlow(nowMs, rollback_->CurrentTick())) {
    slowedFrames_ += 1;
    if (log_) log_->WaitForClock(rollback_->CurrentTick());
    return false;
  }
  return true;
}

void PeerSession::RunTick(const SideInput& local) {
  const int tick = rollback_->NextLocalTick();
  rollback_->RunTick(local);
  ticksRun_ += 1;
  if (!local.panel.Empty()) SendReliable(Presses{session_, static_cast<std::uint32_t>(tick), local.panel});
}

void PeerSession::TickConfirmed(int tick, const TickCommands& record, std::uint64_t hash) {
  hashes_.AddOwn(tick, hash);
  if (config_.rejoinToken != 0) finalTicks_.push_back(record);
  if (sink_ != nullptr) sink_->TickConfirmed(tick, record, hash);
}

void PeerSession::EndFrame(std::uint32_t nowMs) {
  if (!rollback_ || (state_ != SessionState::Playing && state_ != SessionState::Finished)) return;
  if (log_) log_->SetNow(nowMs);
  rollback_->Settle();
  if (hashes_.Mismatch() && state_ == SessionState::Playing) {
    const int tick = hashes_.MismatchTick();
    SendReliable(Desync{session_, static_cast<std::uint32_t>(tick)});
    transport_.Flush();
    EndOnDesync(tick);
    return;
  }
  CheckEnd();
  SendCommands(nowMs);
  transport_.Flush();
}

// A match of a set length is over once this side has run and checked its last tick and the other side
// says the same.
void PeerSession::CheckEnd() {
  const int ticks = static_cast<int>(config_.terms.matchTicks);
  if (ticks == 0 || rollback_->ConfirmedTicks() < ticks || !hashes_.Compared(ticks - 1)) return;
  if (!finishSent_) {
    SendReliable(Finished{session_, config_.terms.matchTicks});
    finishSent_ = true;
  }
  if (peerFinished_) state_ = SessionState::Finished;
}

void PeerSession::SendCommands(std::uint32_t nowMs) {
  Commands m;
  m.session = session_;
  m.tick = static_cast<std::uint32_t>(rollback_->CurrentTick());
  m.advantage = static_cast<std::int16_t>(clock_.AdvantageEighths(nowMs, rollback_->CurrentTick()));
  m.received = static_cast<std::uint32_t>(rollback_->RemoteTicks());
  m.sentMs = nowMs;
  m.echoMs = clock_.EchoMs();
  m.echoAgeMs = clock_.EchoAgeMs(nowMs);
  // Every input past the other side's acknowledged tick, oldest first; it cannot lack more than a
  // packet holds for long, as neither side runs far past the other's inputs.
  const int from = std::max(peerReceived_, rollback_->NextLocalTick() - kInputWindow + 1);
  const int to = std::min(rollback_->NextLocalTick(), from + kMaxRecordsPerPacket);
  m.firstTick = static_cast<std::uint32_t>(from);
  for (int tick = from; tick < to; ++tick) {
    const SideInput& input = rollback_->LocalInput(tick);
    m.records.push_back(Commands::Record{input.keys, input.panel.count});
  }
  m.hashesChecked = static_cast<std::uint32_t>(hashes_.CheckedFromStart());
  // The hashes the other side has not compared, from the first: all of them when they fit, else the
  // next stretch of them in each packet, starting over at the end. Every hash goes out again and again,
  // however long the other side's word on them takes to come back.
  const int confirmed = rollback_->ConfirmedTicks();
  int fromHash = peerChecked_;
  if (confirmed - peerChecked_ > kMaxHashesPerPacket && hashCursor_ > peerChecked_ && hashCursor_ < confirmed) {
    fromHash = hashCursor_;
  }
  const int firstHash = hashes_.OwnFrom(fromHash, kMaxHashesPerPacket, m.hashes);
  m.firstHashTick = static_cast<std::uint32_t>(firstHash);
  hashCursor_ = firstHash + static_cast<int>(m.hashes.size());
  if (peer_) transport_.Send(*peer_, Channel::Commands, Encode(m));
}

void PeerSession::CheckTimeouts(std::uint32_t nowMs) {
  const std::uint32_t since = ElapsedMs(nowMs, resumeTicks_ > 0 ? historyHeardMs_ : *startedMs_);
  // Whoever connects and does not greet, or answer the welcome, in time is let go.
  for (PeerId late : room_.TakeOverdue(nowMs)) {
    LogTimeout("guest-silent", nowMs);
    transport_.Disconnect(late);
    transport_.Flush();
  }
  if (state_ == SessionState::Connecting) {
    if (comingBack_ && since >= static_cast<std::uint32_t>(config_.rejoinWithinMs)) {
      // The joiner did not come back in time: the match it held is over.
      LogTimeout("no-return", nowMs);
      End(Ending::Lost, kLostWords);
    } else if (config_.side == Side::Joiner && since >= static_cast<std::uint32_t>(config_.connectTimeoutMs)) {
      LogTimeout("unreachable", nowMs);
      End(Ending::Unreachable, "Nobody answered at " + config_.peerName + " within " +
                                   std::to_string(config_.connectTimeoutMs / 1000) + " s");
    } else if (config_.side == Side::Host && config_.waitForPeerMs > 0 &&
               since >= static_cast<std::uint32_t>(config_.waitForPeerMs)) {
      LogTimeout("nobody-joined", nowMs);
      End(Ending::NobodyJoined, "Nobody joined within " + std::to_string(config_.waitForPeerMs / 1000) + " s");
    }
    return;
  }
  if (Interrupted(nowMs) && interruptionLogged_ != progressMs_) {
    LogTimeout("interrupted", nowMs);
    interruptionLogged_ = progressMs_;
  }
  // A connection silent that long is given up; the match itself waits on for a rejoin where one may be.
  if (AwaitingReturn(nowMs) && peer_) {
    LogTimeout("lost", nowMs);
    transport_.Disconnect(*peer_);
    transport_.Flush();
    peer_.reset();
  }
  const int limitMs = Rejoinable() ? config_.rejoinWithinMs : config_.lostAfterMs;
  if (state_ == SessionState::Playing && ElapsedMs(nowMs, progressMs_) >= static_cast<std::uint32_t>(limitMs)) {
    LogTimeout(Rejoinable() ? "no-return" : "lost", nowMs);
    PeerGone(Ending::Lost);
  }
  if (config_.side == Side::Joiner && Rejoinable() && SilentMs(nowMs) >= kKnockAfterMs &&
      (!knockedMs_ || ElapsedMs(nowMs, *knockedMs_) >= kKnockEveryMs)) {
    Knock(nowMs);
  }
}

void PeerSession::LogTimeout(const char* what, std::uint32_t nowMs) {
  if (!log_) return;
  log_->SetNow(nowMs);
  const std::uint32_t since = state_ == SessionState::Connecting ? ElapsedMs(nowMs, *startedMs_) : SilentMs(nowMs);
  log_->Timeout(what, CurrentTick(), since);
}

bool PeerSession::AwaitingReturn(std::uint32_t nowMs) const {
  return Rejoinable() && ElapsedMs(nowMs, progressMs_) >= static_cast<std::uint32_t>(config_.lostAfterMs);
}

bool PeerSession::Interrupted(std::uint32_t nowMs) const {
  return state_ == SessionState::Playing && ElapsedMs(nowMs, progressMs_) >= static_cast<std::uint32_t>(config_.interruptedAfterMs);
}

int PeerSession::SecondsLeft(std::uint32_t nowMs) const {
  const int limitMs = AwaitingReturn(nowMs) ? config_.rejoinWithinMs : config_.lostAfterMs;
  const auto left = static_cast<std::int64_t>(limitMs) - static_cast<std::int64_t>(ElapsedMs(nowMs, progressMs_));
  return static_cast<int>(std::max<std::int64_t>(0, (left + 999) / 1000));
}

// This side will not play the match: the other side hears why, in the words this side shows.
void PeerSession::RefuseMatch(const std::string& why) {
  Refuse(*peer_, why);
  End(Ending::Refused, why);
}

// This side has run and compared every tick, so the other side had every tick final too: the match
// ended as it should, even where the other's last word was lost with it (its Finished dropped on the
// way, and the other side gone before sending it again).
void PeerSession::PeerGone(Ending ending) {
  if (finishSent_) {
    state_ = SessionState::Finished;
    return;
  }
  End(ending, ending == Ending::PeerLeft ? "The other player has left" : kLostWords);
}

void PeerSession::Refuse(PeerId peer, const std::string& reason) {
  transport_.Send(peer, Channel::Reliable, Encode(net::Refuse{reason}));
  transport_.Disconnect(peer);
  transport_.Flush();
}

void PeerSession::SendReliable(const Message& message) {
  if (peer_) transport_.Send(*peer_, Channel::Reliable, Encode(message));
}

void PeerSession::Leave() {
  if (state_ == SessionState::Playing || state_ == SessionState::Finished) SendReliable(net::Leave{session_});
  if (peer_) transport_.Disconnect(*peer_);
  if (knock_) transport_.Disconnect(*knock_);
  transport_.Flush();
  peer_.reset();
  knock_.reset();
  if (state_ == SessionState::Connecting || state_ == SessionState::Playing) End(Ending::LeftHere, "");
}

// The first ending stands.
void PeerSession::End(Ending ending, std::string message) {
  if (state_ == SessionState::Ended) return;
  state_ = SessionState::Ended;
  ending_ = ending;
  message_ = std::move(message);
}

void PeerSession::EndOnDesync(int tick) {
  desyncTick_ = tick;
  End(Ending::Desync, "The two machines' matches differ after tick " + std::to_string(tick) + ": the match is stopped");
}

SessionStats PeerSession::Stats() const {
  SessionStats s;
  s.ticksRun = ticksRun_;
  s.waitingFrames = waitingFrames_;
  s.slowedFrames = slowedFrames_;
  s.hashesChecked = hashes_.Checked();
  s.medianRoundTripMs = clock_.MedianRoundTripMs();
  if (rollback_) s.depths = rollback_->Depths();
  return s;
}

}  // namespace net
