// The fleet's phases. Hosts sit on 127.1.0.0 and up, spectators on 127.64.0.0 and up and joiners on
// 127.128.0.0 and up, a few to an address, so that every address stays inside the lobby's burst of
// rooms and of codes and its places for spectators.
#include "load_fleet.h"

#include <sodium.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "lobby/lobby_server.h"
#include "net/lobby_message.h"

namespace lobby_load {
namespace {

// Plays many hosts, joiners and spectators against one or more lobbies and gathers figures for
// each lobby. A phase launches seats at a set pace and calls Turn, which polls the seats whose
// time has come and reads the sockets that epoll reports. A seat's client, feed or watch decides
// what to send; Note and NoteWatch turn its changes of state into figures, and Settle lets the
// next seat on that address start. Seats and endpoints refer to each other by index. asking_
// counts seats still without a first answer, and the launching phases wait for it to reach zero.
constexpr std::uint32_t kHostAddresses = 0x7F010001u;
constexpr std::uint32_t kJoinerAddresses = 0x7F800001u;
constexpr std::uint32_t kSpectatorAddresses = 0x7F400001u;
// Each driver's share of those ranges: a million addresses of each kind, far more than it opens.
constexpr std::uint32_t kBlockAddresses = 0x100000u;
// A played match's pace, and how far behind its host a spectator may be and still follow it live.
constexpr std::uint32_t kFollowingTicks = 2000 / kTickMs;
// Whatever is due is looked at again at least this often.
constexpr int kTurnMs = 5;

// Division rounded up, the addresses needed for so many seats: 11 seats at 5 to an address take
// (11 + 4) / 5 = 3. None take none, and perShare must not be zero.
std::size_t Shares(std::size_t count, std::size_t perShare) { return (count + perShare - 1) / perShare; }

std::uint32_t Block(const LoadOptions& options) { return static_cast<std::uint32_t>(options.addressBlock) * kBlockAddresses; }

// A played match's final ticks: keys that change every 8 ticks, as a player's do.
TickCommands RecordAt(std::uint32_t tick) {
  TickCommands record;
  // Depends on the tick alone, so SameTicks can check a spectator without a copy of what the host
  // sent. At tick 16 this is 2 * 97 = 194: player 0 gets the low five bits, 2, and player 1 the
  // rest, 6.
  const unsigned bits = tick / 8 * 97 % 1024;
  record.players[0] = CommandsFromBits(bits & 0x1F);
  record.players[1] = CommandsFromBits(bits >> 5);
  return record;
}

// Compares from tick 0 on. An empty list passes, so a caller must judge separately how far the
// list reaches.
bool SameTicks(const std::vector<TickCommands>& ticks) {
  for (std::uint32_t t = 0; t < ticks.size(); ++t) {
    if (!(ticks[t] == RecordAt(t))) return false;
  }
  return true;
}

// The room an answer names; empty when it names none.
std::string CodeIn(const net::LobbyMessage& message) {
  if (const auto* open = std::get_if<net::RoomOpen>(&message)) return open->code;
  if (const auto* paired = std::get_if<net::Paired>(&message)) return paired->code;
  if (const auto* refusal = std::get_if<net::LobbyRefusal>(&message)) return refusal->code;
  if (const auto* held = std::get_if<net::StreamHeld>(&message)) return held->code;
  if (const auto* terms = std::get_if<net::WatchTerms>(&message)) return terms->code;
  if (const auto* ticks = std::get_if<net::WatchTicks>(&message)) return ticks->code;
  return {};
}

// What holds for every seat on the address: its cookie, or that its cookie is stale.
bool ForTheAddress(const net::LobbyMessage& message) {
  if (std::holds_alternative<net::CookieGiven>(message)) return true;
  const auto* refusal = std::get_if<net::LobbyRefusal>(&message);
  return refusal && refusal->reason == net::LobbyRefusalReason::StaleCookie;
}

}  // namespace

// The initialisers after the first read options_, since options has been moved from by then;
// options_ must therefore stay declared ahead of those members.
LoadFleet::LoadFleet(LoadOptions options)
    : options_(std::move(options)),
      figures_(options_.lobbies.size()),
      hostPools_(options_.lobbies.size()),
      joinerPools_(options_.lobbies.size()),
      probeHostPools_(options_.lobbies.size()),
      probeJoinerPools_(options_.lobbies.size()),
      spectatorPools_(options_.lobbies.size()),
      probes_(ProbeCount(options_)),
      nextHostIp_(kHostAddresses + Block(options_)),
      nextJoinerIp_(kJoinerAddresses + Block(options_)),
      nextSpectatorIp_(kSpectatorAddresses + Block(options_)),
      blob_(options_.blobBytes, 'b') {}

// Closes the sockets before the epoll set that watches them. The check covers a run whose epoll
// set could not be made.
LoadFleet::~LoadFleet() {
  endpoints_.clear();
  if (epoll_ >= 0) close(epoll_);
}

std::uint64_t LoadFleet::NowMs() const {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

bool LoadFleet::RaiseFileLimit(std::string& error) const {
  const std::size_t lobbies = options_.lobbies.size();
  // One descriptor per address, plus slack. Each lobby's pool rounds up by itself: 10 hosts at 5
  // to an address need 2 addresses, but split 4, 3, 3 over three lobbies they need 3. The last
  // lines allow for that in four kinds of pool, for spectator pools that may be widened to one
  // room's spectators, and for 64 other descriptors.
  const rlim_t needed = Shares(options_.rooms, options_.hostsPerAddress) +
                        Shares(options_.rooms, options_.joinersPerAddress) + Shares(probes_, options_.hostsPerAddress) +
                        Shares(probes_, options_.joinersPerAddress) +
                        Shares(options_.rooms * options_.spectators, options_.spectatorsPerAddress) +
                        (4 + options_.spectators) * lobbies + 64;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed) return true;  // else the sockets say so
  // Only the soft limit is raised, and only as far as the hard one allows; if that fails too, the
  // caller gets the message below.
  if (limit.rlim_max >= needed) {
    limit.rlim_cur = needed;
    if (setrlimit(RLIMIT_NOFILE, &limit) == 0) return true;
  }
  error = std::to_string(options_.rooms) + " rooms need " + std::to_string(needed) + " open files; ulimit -n allows " +
          std::to_string(limit.rlim_max) + " (more players to an address need fewer)";
  return false;
}

// Opens a new address while the pool has fewer than it wants, then deals seats round the ones it
// has. With 3 wanted, seats 0, 1 and 2 each open one and seat 3 goes back to the first. The pool's
// wanted count must be set to at least 1 before its first seat, or the modulo below divides by
// zero.
bool LoadFleet::PlaceSeat(Seat seat, Pool& pool, std::size_t lobby, std::uint32_t& nextIp, std::string& error) {
  if (pool.endpoints.size() < pool.wanted) {
    std::unique_ptr<platform::UdpSocket> socket = platform::UdpSocket::Bind(nextIp, 0, error);
    if (!socket) return false;
    ++nextIp;
    epoll_event event{};
    event.events = EPOLLIN;
    // The index the endpoint is about to get, taken before the push; Turn hands it to ReceiveAll
    // when the socket has data.
    event.data.u64 = endpoints_.size();
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, socket->Descriptor(), &event) != 0) {
      error = std::string("cannot watch a socket: ") + std::strerror(errno);
      return false;
    }
    pool.endpoints.push_back(endpoints_.size());
    endpoints_.push_back(Endpoint{std::move(socket), lobby, {}, {}, std::nullopt});
  }
  seat.endpoint = pool.endpoints[pool.used++ % pool.endpoints.size()];
  const std::size_t index = seats_.size();
  seats_.push_back(std::move(seat));
  // Counted from queueing on, so a phase also waits for seats whose address is still busy. It
  // comes before StartNext, which polls the seat and may already settle it.
  ++asking_;
  endpoints_[seats_[index].endpoint].queue.push_back(index);
  StartNext(seats_[index].endpoint);
  return true;
}

// Lets one seat at a time ask from an address, because an answer with an unfamiliar code, or none,
// can then only be meant for that seat. Does nothing while another is asking or the queue is
// empty.
void LoadFleet::StartNext(std::size_t index) {
  Endpoint& endpoint = endpoints_[index];
  if (endpoint.asking || endpoint.queue.empty()) return;
  const std::size_t next = endpoint.queue.front();
  endpoint.queue.erase(endpoint.queue.begin());
  Seat& seat = seats_[next];
  randombytes_buf(seat.secret.data(), seat.secret.size());
  const std::string lobbyName = lobby::ShowAddress(options_.lobbies[endpoint.lobby].address);
  const std::uint64_t nowMs = NowMs();
  // Joiners and spectators read their host's code here, so they may be launched only for hosts
  // that already have a room.
  if (seat.spectator) {
    seat.watch.emplace(lobbyName, seat.secret, CodeOf(seats_[seat.partner]), nowMs);
  } else {
    seat.client = seat.host ? net::LobbyClient::ToHost(lobbyName, seat.secret, blob_, nowMs)
                            : net::LobbyClient::ToJoin(lobbyName, seat.secret, CodeOf(seats_[seat.partner]), blob_,
                                                       nowMs);
  }
  // Taken when the seat starts and not when it was queued, so time spent waiting for the address
  // stays out of the measured answers.
  seat.started = Clock::now();
  // The seat is entered before it is polled, because Poll may settle it and clear these entries
  // again.
  endpoint.asking = next;
  endpoint.seats.push_back(next);
  Poll(next, nowMs);
}

// Deals hosts round the lobbies: with three, host 4 goes to lobby 1. Run sizes the pools by the
// same rule. Probes have pools of their own but take addresses from the same range.
bool LoadFleet::LaunchHost(std::size_t index, bool probe, std::string& error) {
  const std::size_t lobby = index % options_.lobbies.size();
  ++(probe ? figures_[lobby].probesAsked : figures_[lobby].roomsAsked);
  Seat seat;
  seat.probe = probe;
  return PlaceSeat(std::move(seat), (probe ? probeHostPools_ : hostPools_)[lobby], lobby, nextHostIp_, error);
}

// With joinElsewhere the joiner asks the lobby after its host's, wrapping round, so with a single
// lobby it is the same one. A probe's joiner is left out of joinsAsked.
bool LoadFleet::LaunchJoiner(std::size_t host, std::string& error) {
  const std::size_t hostLobby = endpoints_[seats_[host].endpoint].lobby;
  const std::size_t lobby = (hostLobby + (options_.joinElsewhere ? 1 : 0)) % options_.lobbies.size();
  const bool probe = seats_[host].probe;
  if (!probe) ++figures_[lobby].joinsAsked;
  Seat seat;
  seat.host = false;
  seat.partner = host;
  seat.probe = probe;
  return PlaceSeat(std::move(seat), (probe ? probeJoinerPools_ : joinerPools_)[lobby], lobby, nextJoinerIp_, error);
}

bool LoadFleet::LaunchSpectator(std::size_t host, std::string& error) {
  const std::size_t lobby = endpoints_[seats_[host].endpoint].lobby;
  ++figures_[lobby].spectatorsAsked;
  Seat seat;
  seat.host = false;
  seat.spectator = true;
  seat.partner = host;
  return PlaceSeat(std::move(seat), spectatorPools_[lobby], lobby, nextSpectatorIp_, error);
}

// A spectator has no client of its own, so its code is that of the host it watches.
const std::string& LoadFleet::CodeOf(const Seat& seat) const {
  return seat.spectator ? seats_[seat.partner].client->Code() : seat.client->Code();
}

// Tells which hosts go on to stream a match once paired. Without spectators, and for probes, a
// paired host is finished.
bool LoadFleet::Playing(const Seat& seat) const { return options_.spectators > 0 && seat.host && !seat.probe; }

void LoadFleet::Send(const Endpoint& endpoint, const std::string& datagram) {
  endpoint.socket->SendTo(options_.lobbies[endpoint.lobby].address, datagram);
  ++figures_[endpoint.lobby].sent;
}

// Entries in due_ are not withdrawn when a seat gets a new time. pollMs holds the one that counts:
// a seat moved from 1000 to 400 leaves its entry at 1000 behind, and Turn drops that when it comes
// up.
void LoadFleet::Schedule(std::size_t seat, std::uint64_t atMs) {
  seats_[seat].pollMs = atMs;
  due_.emplace(atMs, seat);
}

void LoadFleet::Poll(std::size_t index, std::uint64_t nowMs) {
  Seat& seat = seats_[index];
  if (seat.done) return;
  // Asked before the client, because a played host keeps its client after its feed has begun.
  if (seat.feed) return PollFeed(index, nowMs);
  if (seat.watch) return PollWatch(index, nowMs);
  if (!seat.client) return;
  if (const std::optional<std::string> request = seat.client->Due(nowMs)) Send(endpoints_[seat.endpoint], *request);
  Note(index);
  // Note may have ended the seat or begun its stream. Play has then set the next time itself, and
  // scheduling here would replace it.
  if (seat.done || seat.feed) return;
  // A host with an open room only has to keep it alive; the other states repeat their request at
  // the resend pace.
  const bool waiting = seat.client->GetState() == net::LobbyClient::State::Waiting;
  Schedule(index, nowMs + (waiting ? net::LobbyClient::kAwaitMs : net::LobbyClient::kResendMs));
}

// The host's game hands over a final tick every 25 ms and its feed batches them.
void LoadFleet::PollFeed(std::size_t index, std::uint64_t nowMs) {
  Seat& seat = seats_[index];
  // Adds every tick due since the last poll, so a late poll catches up. The first is due at once:
  // 60 ms into the match, 60 / 25 + 1 = 3 ticks are due.
  for (const std::uint64_t due = (nowMs - seat.playedFromMs) / kTickMs + 1; seat.ticks < due; ++seat.ticks) {
    seat.feed->Add(RecordAt(seat.ticks));
  }
  const std::vector<std::string> datagrams = seat.feed->Due(nowMs);
  for (const std::string& datagram : datagrams) Send(endpoints_[seat.endpoint], datagram);
  // A refused stream ends the seat here and not through Settle, since asking_ already fell when
  // the host had its first answer.
  if (!seat.feed->Refusal().empty()) {
    LobbyFigures& figures = figures_[endpoints_[seat.endpoint].lobby];
    ++figures.failed;
    if (figures.firstFailure.empty()) figures.firstFailure = "a host's stream: " + seat.feed->Refusal();
    seat.done = true;
    std::erase(endpoints_[seat.endpoint].seats, index);
    return;
  }
  Reschedule(index, nowMs, !datagrams.empty(), net::StreamFeed::kBatchMs);
}

void LoadFleet::PollWatch(std::size_t index, std::uint64_t nowMs) {
  Seat& seat = seats_[index];
  const std::vector<std::string> datagrams = seat.watch->Due(nowMs);
  for (const std::string& datagram : datagrams) Send(endpoints_[seat.endpoint], datagram);
  NoteWatch(index);
  // NoteWatch may have ended the seat, which must then not come up again.
  if (!seat.done) Reschedule(index, nowMs, !datagrams.empty(), net::WatchClient::kResendMs);
}

// A stream or a spectator asks again a while after it last sent, as the game's loop would find it due;
// an answer in between leaves that time where it is.
void LoadFleet::Reschedule(std::size_t index, std::uint64_t nowMs, bool sent, std::uint64_t everyMs) {
  // Say a seat sent at 1000 and is next due at 1200. An answer at 1050 that sends nothing leaves
  // 1200 standing; at 1200 a new time is set even if nothing went out, or the seat would drop out
  // of due_ for good.
  if (sent || seats_[index].pollMs <= nowMs) Schedule(index, nowMs + everyMs);
}

// Finds the seats an answer is for: all that have started on the address when it concerns the
// cookie, otherwise the one whose room it names, otherwise the one asking. It returns a copy,
// because handling the answer can change endpoint.seats.
std::vector<std::size_t> LoadFleet::Owners(const Endpoint& endpoint, const net::LobbyMessage& message) const {
  if (ForTheAddress(message)) return endpoint.seats;
  const std::string code = CodeIn(message);
  if (!code.empty()) {
    for (std::size_t seat : endpoint.seats) {
      if (CodeOf(seats_[seat]) == code) return {seat};
    }
  }
  // A new room's code, or a refusal that names none: the one seat asking.
  if (endpoint.asking) return {*endpoint.asking};
  // Nobody is meant any more, as with a late answer to a finished seat, and the message is passed
  // over.
  return {};
}

// Reads until the socket is empty. Datagrams from elsewhere and ones that do not decode are
// skipped and stay out of the received count.
void LoadFleet::ReceiveAll(std::size_t index) {
  net::LobbyAddress from;
  while (endpoints_[index].socket->Receive(from, bytes_, 0)) {
    const Endpoint& endpoint = endpoints_[index];
    net::LobbyMessage message;
    if (from != options_.lobbies[endpoint.lobby].address || !net::DecodeLobby(bytes_, message)) continue;
    ++figures_[endpoint.lobby].received;
    const std::uint64_t nowMs = NowMs();
    // Poll can take a finished seat off the address and start the next one, so the loop runs over
    // the copy that Owners made.
    for (std::size_t owner : Owners(endpoint, message)) {
      Seat& seat = seats_[owner];
      // The same order as in Poll: a streaming host still has its client, but the answer belongs
      // to the feed.
      if (seat.feed) {
        seat.feed->Receive(bytes_);
      } else if (seat.watch) {
        seat.watch->Receive(bytes_, nowMs);
      } else {
        seat.client->Receive(bytes_, nowMs);
      }
      Poll(owner, nowMs);  // the next step goes out at once
    }
  }
}

// Turns a change of the client's state into figures and follow-up work. It does nothing while the
// state is the one last seen, so calling it after every poll counts nothing twice.
void LoadFleet::Note(std::size_t index) {
  using State = net::LobbyClient::State;
  Seat& seat = seats_[index];
  const State state = seat.client->GetState();
  if (state == seat.seen) return;
  LobbyFigures& figures = figures_[endpoints_[seat.endpoint].lobby];
  // True only on the first step away from Asking, so asking_ falls once for a seat however many
  // states follow.
  const bool answered = seat.seen == State::Asking;
  seat.seen = state;
  const auto micros = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - seat.started).count());
  if (state == State::Waiting) {
    (seat.probe ? figures.probeCreateMicros : figures.createMicros).push_back(micros);
    // Only noted here; Hold launches the joiners on its next round.
    if (seat.probe) probesOpen_.push_back(index);
  }
  if (state == State::Paired && !seat.host) {
    (seat.probe ? figures.probeJoinMicros : figures.joinMicros).push_back(micros);
    Seat& host = seats_[seat.partner];
    // Counted where the room was opened, which a joiner elsewhere does not change.
    LobbyFigures& opened = figures_[endpoints_[host.endpoint].lobby];
    ++(seat.probe ? opened.probesPaired : opened.joined);
    // JoinAll waits until hostsToHear_ is zero. The joined mark records that this host was
    // counted, so its own change of state below takes off only what was added here.
    if (!host.done && host.seen != State::Paired) {  // a played host may have heard first
      host.joined = true;
      ++hostsToHear_;
    }
  }
  if (state == State::Failed) {
    ++figures.failed;
    if (figures.firstFailure.empty()) figures.firstFailure = (seat.host ? "a host: " : "a joiner: ") + seat.client->Error();
  }
  // A probe is over once its joiner is, or when its host never got a room for one.
  const bool probeOver = seat.host ? state == State::Failed && answered : state == State::Paired || state == State::Failed;
  // One count for each probe pair. A host that fails after its room opened is not counted, because
  // its joiner still comes and settles the pair.
  if (seat.probe && probeOver) ++probesSettled_;
  bool over = false;
  if (state == State::Paired || state == State::Failed) {
    if (seat.host && seat.joined) --hostsToHear_;
    // A played host stays on its address and goes on as a stream; any other paired or failed seat
    // is over.
    if (state == State::Paired && Playing(seat)) {
      Play(index);
    } else {
      over = true;
    }
  }
  Settle(index, answered, over);
}

// The match begins as the host hears of its joiner, and its stream with it.
void LoadFleet::Play(std::size_t index) {
  Seat& seat = seats_[index];
  seat.feed.emplace(seat.secret, seat.client->Code(), index, 0, std::vector<std::string>{});
  seat.playedFromMs = NowMs();
  played_.push_back(index);
  // Due at once. The feed is set by now, so the next poll of this seat goes to PollFeed.
  Schedule(index, seat.playedFromMs);
}

// The counterpart of Note for spectators. Only a failure ends one; a spectator that watches stays
// on to the end of the run.
void LoadFleet::NoteWatch(std::size_t index) {
  using State = net::WatchClient::State;
  Seat& seat = seats_[index];
  const State state = seat.watch->GetState();
  if (state == seat.watchSeen) return;
  const bool answered = seat.watchSeen == State::Asking;
  seat.watchSeen = state;
  if (state == State::Failed) {
    LobbyFigures& figures = figures_[endpoints_[seat.endpoint].lobby];
    ++figures.failed;
    if (figures.firstFailure.empty()) figures.firstFailure = "a spectator: " + seat.watch->Error();
  }
  Settle(index, answered, state == State::Failed);
}

// Closes a seat's turn to ask. A seat that is over leaves the address, so later answers are no
// longer matched to it. The next seat starts last, after asking has been cleared, or StartNext
// would find the address busy.
void LoadFleet::Settle(std::size_t index, bool answered, bool over) {
  Seat& seat = seats_[index];
  Endpoint& endpoint = endpoints_[seat.endpoint];
  if (answered) --asking_;
  if (endpoint.asking == index) endpoint.asking.reset();
  if (over) {
    seat.done = true;
    std::erase(endpoint.seats, index);
  }
  if (answered) StartNext(seat.endpoint);
}

// One round of the fleet's loop: first what is due, then what has arrived. The phases call it
// between launches.
void LoadFleet::Turn() {
  std::uint64_t nowMs = NowMs();
  while (!due_.empty() && due_.top().first <= nowMs) {
    const auto [atMs, seat] = due_.top();
    due_.pop();
    // An entry whose time is no longer the seat's pollMs has been replaced by a later Schedule.
    if (seats_[seat].pollMs == atMs) Poll(seat, nowMs);
  }
  // Read again, since polling many seats takes time that the wait below must not add to.
  nowMs = NowMs();
  // Sleeps no longer than the next due seat allows: 2 ms when it is 2 ms off, not at all when it
  // is late, and 5 ms with nothing queued, so launches keep their pace.
  const int waitMs = due_.empty() ? kTurnMs
                                  : static_cast<int>(std::min<std::uint64_t>(
                                        kTurnMs, due_.top().first > nowMs ? due_.top().first - nowMs : 0));
  epoll_event events[512];
  // Sockets beyond the 512 stay ready and are reported on a later turn. On an error the result is
  // negative and the loop below does not run.
  const int ready = epoll_wait(epoll_, events, 512, waitMs);
  for (int i = 0; i < ready; ++i) ReceiveAll(static_cast<std::size_t>(events[i].data.u64));
}

// How many should have been launched by now, the first of them at once: 2.5 s at 100 a second
// gives 251. After a slow turn the callers launch all that were missed.
std::size_t LoadFleet::DueBy(Clock::time_point from, double perSecond) const {
  const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
  return static_cast<std::size_t>(seconds * perSecond) + 1;
}

// Measured from the start of the run, so the time limit covers all phases together and not each by
// itself.
bool LoadFleet::OutOfTime(const char* phase, std::string& error) const {
  const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
  if (seconds < options_.timeoutSeconds) return false;
  error = "gave up " + std::string(phase) + " after " + std::to_string(static_cast<int>(seconds)) + " s, with " +
          std::to_string(asking_) + " players still asking";
  return true;
}

// The member pointer chooses which sample is filled. Lobbies without a process id are left
// unsampled.
void LoadFleet::SampleLobbies(std::optional<ProcessSample> LobbyFigures::*when) {
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    if (options_.lobbies[i].pid > 0) figures_[i].*when = SampleProcess(options_.lobbies[i].pid);
  }
}

bool LoadFleet::Hold(std::string& error) {
  const Clock::time_point from = Clock::now();
  // Spreads the probes evenly inside the hold, none at either end: 5 probes in 60 s come at 10,
  // 20, 30, 40 and 50 s.
  const double probeEvery = options_.holdSeconds / static_cast<double>(probes_ + 1);
  std::size_t launched = 0;
  for (;;) {
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    // The hold may run past its time, since it ends only once all probes have been launched and
    // settled.
    if (seconds >= options_.holdSeconds && probesSettled_ >= launched && launched == probes_) return true;
    if (launched < probes_ && seconds >= probeEvery * static_cast<double>(launched + 1)) {
      if (!LaunchHost(launched++, true, error)) return false;
    }
    for (std::size_t host : probesOpen_) {
      if (!LaunchJoiner(host, error)) return false;
    }
    probesOpen_.clear();
    Turn();
    if (OutOfTime("holding rooms", error)) return false;
  }
}

std::vector<std::size_t> LoadFleet::WaitingHosts() const {
  std::vector<std::size_t> waiting;
  // OpenAll places the ordinary hosts before any other seat, so they fill the first hosts_ places
  // and no probe is counted here.
  for (std::size_t i = 0; i < hosts_; ++i) {
    if (!seats_[i].done && seats_[i].seen == net::LobbyClient::State::Waiting) waiting.push_back(i);
  }
  return waiting;
}

// Open: every host asks for a room, at the pace asked for, until each has one or has failed.
bool LoadFleet::OpenAll(std::string& error) {
  // A failed host also stops asking, so failures do not hold the phase open. hosts_ goes up only
  // after the launch, which keeps a host's number equal to its place in seats_.
  for (const Clock::time_point from = Clock::now(); hosts_ < options_.rooms || asking_ > 0;) {
    for (const std::size_t due = std::min(options_.rooms, DueBy(from, options_.perSecond)); hosts_ < due; ++hosts_) {
      if (!LaunchHost(hosts_, false, error)) return false;
    }
    Turn();
    if (OutOfTime("opening rooms", error)) return false;
  }
  return true;
}

// Join: a joiner for each of these hosts, at the same pace, until each is paired and its host told.
bool LoadFleet::JoinAll(const std::vector<std::size_t>& hosts, std::string& error) {
  const std::size_t lobbies = options_.lobbies.size();
  std::vector<std::size_t> joinersFor(lobbies);
  for (std::size_t host : hosts) {
    // Counted by the lobby the joiner will ask, the same choice as in LaunchJoiner, because the
    // pools must have their sizes before the first joiner is placed.
    ++joinersFor[(endpoints_[seats_[host].endpoint].lobby + (options_.joinElsewhere ? 1 : 0)) % lobbies];
  }
  for (std::size_t lobby = 0; lobby < lobbies; ++lobby) {
    joinerPools_[lobby].wanted = Shares(joinersFor[lobby], options_.joinersPerAddress);
  }
  std::size_t joiners = 0;
  // Pairing is known to the joiner first as a rule, so the phase goes on until the counted hosts
  // have heard too.
  for (const Clock::time_point from = Clock::now(); joiners < hosts.size() || asking_ > 0 || hostsToHear_ > 0;) {
    for (const std::size_t due = std::min(hosts.size(), DueBy(from, options_.perSecond)); joiners < due; ++joiners) {
      if (!LaunchJoiner(hosts[joiners], error)) return false;
    }
    Turn();
    if (OutOfTime("joining rooms", error)) return false;
  }
  return true;
}

// Watch: the spectators of every played room come at the rooms' pace, until each watches or failed.
// Each address holds spectators of different rooms, so an answer's code names its spectator.
bool LoadFleet::WatchAll(std::string& error) {
  const std::size_t each = options_.spectators;
  std::vector<std::size_t> spectatorsFor(options_.lobbies.size());
  for (std::size_t host : played_) spectatorsFor[endpoints_[seats_[host].endpoint].lobby] += each;
  for (std::size_t lobby = 0; lobby < spectatorPools_.size(); ++lobby) {
    // A room's spectators are launched one after another and dealt round the pool, so with at
    // least as many addresses as spectators to a room no two of them share one. For 2 rooms of 3
    // at 10 to an address, 1 address would hold them all, but 3 are opened.
    spectatorPools_[lobby].wanted = std::max(each, Shares(spectatorsFor[lobby], options_.spectatorsPerAddress));
  }
  const std::size_t wanted = played_.size() * each;
  std::size_t launched = 0;
  for (const Clock::time_point from = Clock::now(); launched < wanted || asking_ > 0;) {
    for (const std::size_t due = std::min(wanted, DueBy(from, options_.perSecond * static_cast<double>(each)));
         launched < due; ++launched) {
      if (!LaunchSpectator(played_[launched / each], error)) return false;
    }
    Turn();
    if (OutOfTime("starting spectators", error)) return false;
  }
  return true;
}

// Rooms held: waiting and kept alive, or, when played, streamed with the lobby holding their ticks
// within 2 s of their hosts'.
void LoadFleet::CountHeld() {
  // Without spectators nothing is streamed, and a room is held if its host is still waiting.
  if (options_.spectators == 0) {
    for (std::size_t host : WaitingHosts()) ++figures_[endpoints_[seats_[host].endpoint].lobby].roomsHeld;
    return;
  }
  for (std::size_t host : played_) {
    const Seat& seat = seats_[host];
    // The margin is added to what the lobby holds and not taken from the host's ticks, which are
    // unsigned and would wrap early in a match. With 80 ticks of margin, a host at tick 1000
    // counts from 920 held.
    if (!seat.done && seat.feed->Held() + kFollowingTicks >= seat.ticks) ++figures_[endpoints_[seat.endpoint].lobby].roomsHeld;
  }
}

void LoadFleet::CountFollowing() {
  for (std::size_t i = hosts_; i < seats_.size(); ++i) {
    const Seat& seat = seats_[i];
    if (!seat.spectator || seat.done || seat.watchSeen != net::WatchClient::State::Watching) continue;
    LobbyFigures& figures = figures_[endpoints_[seat.endpoint].lobby];
    const std::uint32_t hostTicks = seats_[seat.partner].ticks;
    const std::vector<TickCommands>& ticks = seat.watch->Ticks();
    // A spectator at 950 of 1000 ticks is 50 behind; the minimum makes it 0, not a wrapped number,
    // should it hold more than the host.
    const auto behind = static_cast<std::uint32_t>(hostTicks - std::min<std::size_t>(hostTicks, ticks.size()));
    figures.behindTicks.push_back(behind);
    // The lag is noted for every watching spectator, but following also takes the right content in
    // each tick it holds.
    if (behind <= kFollowingTicks && SameTicks(ticks)) ++figures.following;
  }
}

// Hold: every room kept alive or played and watched, the lobby's steady load.
bool LoadFleet::HoldAll(std::string& error) {
  SampleLobbies(&LobbyFigures::heldStart);
  std::vector<std::uint64_t> messagesBefore;
  // The counters run from the start of the run, so the hold's own messages are found by
  // subtracting these.
  for (const LobbyFigures& figures : figures_) messagesBefore.push_back(figures.sent + figures.received);
  const Clock::time_point holdFrom = Clock::now();
  if (!Hold(error)) return false;
  const double held = std::chrono::duration<double>(Clock::now() - holdFrom).count();
  SampleLobbies(&LobbyFigures::heldEnd);
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    figures_[i].heldMessages = figures_[i].sent + figures_[i].received - messagesBefore[i];
    figures_[i].heldSeconds = held;
  }
  // Without spectators this must come before the joining phase, which takes the hosts out of
  // Waiting.
  CountHeld();
  CountFollowing();
  return true;
}

// Fixes the list of hosts once, at the start of the phase, and gives JoinAll the shape Timed can
// call.
bool LoadFleet::JoinWaiting(std::string& error) { return JoinAll(WaitingHosts(), error); }

// Notes how long a phase took even when it failed, and passes its result on.
bool LoadFleet::Timed(const char* phase, bool (LoadFleet::*run)(std::string&), std::string& error) {
  const Clock::time_point from = Clock::now();
  const bool done = (this->*run)(error);
  char took[96];
  std::snprintf(took, sizeof took, "%s took %.1f s", phase, std::chrono::duration<double>(Clock::now() - from).count());
  phases_.emplace_back(took);
  return done;
}

bool LoadFleet::Run(std::string& error) {
  if (!RaiseFileLimit(error)) return false;
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  if (epoll_ < 0) {
    error = std::string("cannot make an epoll set: ") + std::strerror(errno);
    return false;
  }
  // Seats and endpoints are found by their place, and Note holds references across a push.
  const std::size_t spectators = options_.rooms * options_.spectators;
  // Room for two seats to a room, two to a probe, and the spectators. If the vector grew during
  // the run, the references held while a seat is placed would dangle.
  seats_.reserve(options_.rooms * 2 + probes_ * 2 + spectators);
  endpoints_.reserve(Shares(options_.rooms, options_.hostsPerAddress) +
                     Shares(options_.rooms, options_.joinersPerAddress) + Shares(probes_, options_.hostsPerAddress) +
                     Shares(probes_, options_.joinersPerAddress) + Shares(spectators, options_.spectatorsPerAddress) +
                     (4 + options_.spectators) * options_.lobbies.size());
  const std::size_t lobbies = options_.lobbies.size();
  for (std::size_t lobby = 0; lobby < lobbies; ++lobby) {
    // The first lobbies take the remainder: 10 rooms on 3 lobbies make 4, 3 and 3, just as
    // LaunchHost deals them.
    const auto share = [&](std::size_t count) { return count / lobbies + (lobby < count % lobbies ? 1 : 0); };
    hostPools_[lobby].wanted = Shares(share(options_.rooms), options_.hostsPerAddress);
    probeHostPools_[lobby].wanted = Shares(share(probes_), options_.hostsPerAddress);
    // A probe's joiner asks the lobby after its host's when told to, as the others do.
    probeJoinerPools_[(lobby + (options_.joinElsewhere ? 1 : 0)) % lobbies].wanted =
        Shares(share(probes_), options_.joinersPerAddress);
  }
  start_ = Clock::now();
  SampleLobbies(&LobbyFigures::idle);
  if (!Timed("opening", &LoadFleet::OpenAll, error)) return false;
  // Without spectators the rooms must wait through the hold, so joining comes last. With them the
  // match starts only on pairing and spectators need a played room, so both come before the hold.
  if (options_.spectators == 0) {
    if (!Timed("holding", &LoadFleet::HoldAll, error) || !Timed("joining", &LoadFleet::JoinWaiting, error)) return false;
  } else {
    if (!Timed("joining", &LoadFleet::JoinWaiting, error) || !Timed("starting spectators", &LoadFleet::WatchAll, error) ||
        !Timed("holding", &LoadFleet::HoldAll, error)) {
      return false;
    }
  }
  SampleLobbies(&LobbyFigures::end);
  // Covers all phases, waits between launches included, and is the same for each lobby.
  const double run = std::chrono::duration<double>(Clock::now() - start_).count();
  for (LobbyFigures& figures : figures_) figures.runSeconds = run;
  return true;
}

}  // namespace lobby_load
