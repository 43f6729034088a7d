// The session: the handshake's checks on both sides, one commands packet a frame, and the ways a match ends.
#include "net/peer_session.h"

#include <algorithm>

namespace net {
namespace {

constexpr int kMaxTickNumber = 1 << 30;  // a tick past this is a damaged or foreign packet's
constexpr int kHelloTimeoutMs = 5000;     // how long the host waits for a connected peer's greeting

std::string VersionWords(const std::string& version, std::uint16_t format) {
  return "Gridbrawl " + version + " (replay format " + std::to_string(format) + ")";
}

}  // namespace

std::uint32_t SessionIdFrom(std::uint64_t seed) { return static_cast<std::uint32_t>(seed * 2654435761u) | 1u; }

const char* DesyncReplayWord(Side side) { return side == Side::Host ? "desync-host" : "desync-joiner"; }

PeerSession::PeerSession(Transport& transport, SessionConfig config)
    : transport_(transport), config_(std::move(config)) {
  config_.inputDelay = std::clamp(config_.inputDelay, 0, kMaxInputDelay);
  if (config_.side == Side::Host) session_ = config_.sessionId != 0 ? config_.sessionId : 1;
}

void PeerSession::Poll(std::uint32_t nowMs, int waitMs) {
  if (!startedMs_) startedMs_ = nowMs;
  TransportEvent event;
  int wait = waitMs;
  while (transport_.Poll(event, wait)) {
    wait = 0;
    Handle(event, nowMs);
    // Whatever came with the welcome waits in the transport for the match to be built.
    if (state_ == SessionState::Playing && !Begun()) break;
  }
  CheckTimeouts(nowMs);
}

void PeerSession::Handle(const TransportEvent& event, std::uint32_t nowMs) {
  switch (event.kind) {
    case TransportEvent::Kind::Connected: HandleConnect(event.peer, nowMs); break;
    case TransportEvent::Kind::Received: HandleMessage(event.peer, event.bytes, nowMs); break;
    case TransportEvent::Kind::Disconnected:
      if (!peer_ || event.peer != *peer_) break;
      peer_.reset();
      if (state_ == SessionState::Playing) PeerGone();
      if (state_ == SessionState::Connecting && config_.side == Side::Joiner) {
        End(Ending::Unreachable, "The host at " + config_.peerName + " closed the connection");
      }
      // A joiner that went during the handshake leaves the host waiting for the next.
      break;
    case TransportEvent::Kind::None: break;
  }
}

// The host takes the first peer and refuses any other; the joiner greets the host.
void PeerSession::HandleConnect(PeerId peer, std::uint32_t nowMs) {
  if (state_ != SessionState::Connecting || peer_) {
    Refuse(peer, "a match is already being played there");
    return;
  }
  peer_ = peer;
  connectedMs_ = nowMs;
  heardMs_ = 0;
  if (config_.side == Side::Joiner) SendReliable(Hello{config_.gameVersion, config_.replayFormat});
}

void PeerSession::HandleMessage(PeerId peer, const std::string& bytes, std::uint32_t nowMs) {
  if (!peer_ || peer != *peer_) return;
  Message message;
  if (!Decode(bytes, message)) {
    int version = 0;
    if (state_ == SessionState::Connecting && PeekProtocolVersion(bytes, version) && version != kProtocolVersion) {
      const std::string why = "the other game speaks online protocol " + std::to_string(version) +
                              " and this one protocol " + std::to_string(kProtocolVersion);
      RefuseMatch(why);
    }
    return;
  }
  heardMs_ = nowMs;
  // A refusal comes before the match has a session: the joiner may refuse the host's welcome.
  if (const auto* refuse = std::get_if<net::Refuse>(&message); refuse && state_ != SessionState::Finished) {
    End(Ending::Refused, refuse->reason);
    return;
  }
  if (state_ == SessionState::Connecting) {
    HandleHandshake(message);
  } else if (SessionOf(message) == session_ && (state_ == SessionState::Playing || state_ == SessionState::Finished)) {
    HandleInMatch(message, nowMs);
  }
}

void PeerSession::HandleHandshake(const Message& message) {
  if (const auto* hello = std::get_if<Hello>(&message); hello && config_.side == Side::Host) {
    HandleHello(*hello);
  } else if (const auto* welcome = std::get_if<Welcome>(&message); welcome && config_.side == Side::Joiner) {
    HandleWelcome(*welcome);
  }
}

bool PeerSession::VersionsDiffer(const std::string& hostVersion, std::uint16_t hostFormat,
                                 const std::string& joinerVersion, std::uint16_t joinerFormat,
                                 std::string& why) const {
  if (hostVersion == joinerVersion && hostFormat == joinerFormat) return false;
  why = "the host has " + VersionWords(hostVersion, hostFormat) + " and the joiner " +
        VersionWords(joinerVersion, joinerFormat) + ": both need the same to play online";
  return true;
}

void PeerSession::HandleHello(const Hello& hello) {
  std::string why;
  if (VersionsDiffer(config_.gameVersion, config_.replayFormat, hello.gameVersion, hello.replayFormat, why)) {
    RefuseMatch(why);
    return;
  }
  Welcome welcome;
  welcome.session = session_;
  welcome.gameVersion = config_.gameVersion;
  welcome.replayFormat = config_.replayFormat;
  welcome.seed = config_.terms.seed;
  welcome.matchTicks = config_.terms.matchTicks;
  welcome.settings = config_.terms.settings;
  SendReliable(welcome);
  transport_.Flush();
  state_ = SessionState::Playing;
}

void PeerSession::HandleWelcome(const Welcome& welcome) {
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
  state_ = SessionState::Playing;
}

void PeerSession::HandleInMatch(const Message& message, std::uint32_t nowMs) {
  if (const auto* commands = std::get_if<Commands>(&message)) {
    HandleCommands(*commands, nowMs);
  } else if (const auto* presses = std::get_if<Presses>(&message)) {
    if (rollback_ && presses->tick < kMaxTickNumber) rollback_->ReceivePresses(static_cast<int>(presses->tick), presses->actions);
  } else if (std::holds_alternative<net::Leave>(message)) {
    if (state_ == SessionState::Playing) PeerGone();
  } else if (const auto* desync = std::get_if<Desync>(&message)) {
    if (state_ != SessionState::Playing) return;
    EndOnDesync(static_cast<int>(std::min<std::uint32_t>(desync->tick, kMaxTickNumber)));
  } else if (const auto* finished = std::get_if<Finished>(&message)) {
    peerFinished_ = finished->ticks == config_.terms.matchTicks;
  }
}

void PeerSession::HandleCommands(const Commands& m, std::uint32_t nowMs) {
  if (!rollback_ || m.firstTick >= kMaxTickNumber || m.tick >= kMaxTickNumber) return;
  // The latest word on what the other side holds of ours stands, never past what this side has: a
  // stray packet's figures are put right by the next, and an old packet only makes this side resend.
  peerReceived_ = static_cast<int>(std::min<std::uint32_t>(m.received, static_cast<std::uint32_t>(rollback_->NextLocalTick())));
  peerChecked_ = static_cast<int>(std::min<std::uint32_t>(m.hashesChecked, static_cast<std::uint32_t>(rollback_->ConfirmedTicks())));
  for (std::size_t i = 0; i < m.records.size(); ++i) {
    rollback_->ReceiveKeys(static_cast<int>(m.firstTick + i), m.records[i].keys, m.records[i].presses);
  }
  if (m.firstHashTick < kMaxTickNumber) hashes_.AddRemote(static_cast<int>(m.firstHashTick), m.hashes);
  clock_.Heard(nowMs, m.sentMs, m.echoMs, m.echoAgeMs, static_cast<int>(m.tick), m.advantage);
}

void PeerSession::Begin(MatchRunner& runner, ConfirmedTickSink* sink) {
  sink_ = sink;
  rollback_ = std::make_unique<RollbackSession>(runner, config_.side, config_.inputDelay, this);
}

bool PeerSession::TickDue(std::uint32_t nowMs) {
  waiting_ = false;
  if (state_ != SessionState::Playing || !rollback_) return false;
  if (config_.terms.matchTicks != 0 && rollback_->CurrentTick() >= static_cast<int>(config_.terms.matchTicks)) {
    return false;
  }
  if (!rollback_->ReadyToRun()) {
    waiting_ = true;
    waitingFrames_ += 1;
    return false;
  }
  if (clock_.ShouldSlow(nowMs, rollback_->CurrentTick())) {
    slowedFrames_ += 1;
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
  if (sink_ != nullptr) sink_->TickConfirmed(tick, record, hash);
}

void PeerSession::EndFrame(std::uint32_t nowMs) {
  if (!rollback_ || (state_ != SessionState::Playing && state_ != SessionState::Finished)) return;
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
  // Everything the other side lacks, oldest first; it cannot lack more than a packet holds for long,
  // as neither side runs far past the other's inputs.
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
  const std::uint32_t since = nowMs - *startedMs_;
  if (state_ == SessionState::Connecting) {
    // Whoever connects and does not greet in time is let go, so that it cannot keep the place.
    if (config_.side == Side::Host && peer_ && nowMs - connectedMs_ >= static_cast<std::uint32_t>(kHelloTimeoutMs)) {
      transport_.Disconnect(*peer_);
      transport_.Flush();
      peer_.reset();
    }
    if (config_.side == Side::Joiner && since >= static_cast<std::uint32_t>(config_.connectTimeoutMs)) {
      End(Ending::Unreachable, "Nobody answered at " + config_.peerName + " within " +
                                   std::to_string(config_.connectTimeoutMs / 1000) + " s");
    } else if (config_.side == Side::Host && config_.waitForPeerMs > 0 &&
               since >= static_cast<std::uint32_t>(config_.waitForPeerMs)) {
      End(Ending::NobodyJoined, "Nobody joined within " + std::to_string(config_.waitForPeerMs / 1000) + " s");
    }
    return;
  }
  if (state_ == SessionState::Playing && heardMs_ != 0 && nowMs - heardMs_ >= static_cast<std::uint32_t>(config_.silenceTimeoutMs)) {
    End(Ending::Silent, "The other player stopped answering");
  }
}

// This side will not play the match: the other side hears why, in the words this side shows.
void PeerSession::RefuseMatch(const std::string& why) {
  Refuse(*peer_, why);
  End(Ending::Refused, why);
}

// Both sides done, the other's word on it just before it went: the match ended as it should.
void PeerSession::PeerGone() {
  if (finishSent_ && peerFinished_) {
    state_ = SessionState::Finished;
    return;
  }
  End(Ending::PeerLeft, "The other player has left");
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
  transport_.Flush();
  peer_.reset();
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
