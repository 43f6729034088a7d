// The fleet's three phases. Hosts sit on 127.1.0.0 and up and joiners on 127.128.0.0 and up, a few to
// an address, so that every address stays inside the lobby's burst of rooms and of codes.
#include "load_fleet.h"

#include <sodium.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "lobby/lobby_server.h"
#include "net/lobby_message.h"

namespace lobby_load {
namespace {

constexpr std::uint32_t kHostAddresses = 0x7F010001u;
constexpr std::uint32_t kJoinerAddresses = 0x7F800001u;
// Whatever is due is looked at again at least this often.
constexpr int kTurnMs = 5;

std::size_t Shares(std::size_t count, std::size_t perShare) { return (count + perShare - 1) / perShare; }

// The room an answer names; empty when it names none.
std::string CodeOf(const net::LobbyMessage& message) {
  if (const auto* open = std::get_if<net::RoomOpen>(&message)) return open->code;
  if (const auto* paired = std::get_if<net::Paired>(&message)) return paired->code;
  if (const auto* refusal = std::get_if<net::LobbyRefusal>(&message)) return refusal->code;
  return {};
}

// What holds for every seat on the address: its cookie, or that its cookie is stale.
bool ForTheAddress(const net::LobbyMessage& message) {
  if (std::holds_alternative<net::CookieGiven>(message)) return true;
  const auto* refusal = std::get_if<net::LobbyRefusal>(&message);
  return refusal && refusal->reason == net::LobbyRefusalReason::StaleCookie;
}

}  // namespace

LoadFleet::LoadFleet(LoadOptions options)
    : options_(std::move(options)),
      figures_(options_.lobbies.size()),
      hostPools_(options_.lobbies.size()),
      joinerPools_(options_.lobbies.size()),
      probeHostPools_(options_.lobbies.size()),
      probeJoinerPools_(options_.lobbies.size()),
      probes_(ProbeCount(options_)),
      nextHostIp_(kHostAddresses),
      nextJoinerIp_(kJoinerAddresses),
      blob_(options_.blobBytes, 'b') {}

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
  const rlim_t needed = Shares(options_.rooms, options_.hostsPerAddress) +
                        Shares(options_.rooms, options_.joinersPerAddress) + Shares(probes_, options_.hostsPerAddress) +
                        Shares(probes_, options_.joinersPerAddress) + 4 * lobbies + 64;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed) return true;  // else the sockets say so
  if (limit.rlim_max >= needed) {
    limit.rlim_cur = needed;
    if (setrlimit(RLIMIT_NOFILE, &limit) == 0) return true;
  }
  error = std::to_string(options_.rooms) + " rooms need " + std::to_string(needed) + " open files; ulimit -n allows " +
          std::to_string(limit.rlim_max) + " (more players to an address need fewer)";
  return false;
}

bool LoadFleet::PlaceSeat(Seat seat, Pool& pool, std::size_t lobby, std::uint32_t& nextIp, std::string& error) {
  if (pool.endpoints.size() < pool.wanted) {
    std::unique_ptr<platform::UdpSocket> socket = platform::UdpSocket::Bind(nextIp, 0, error);
    if (!socket) return false;
    ++nextIp;
    epoll_event event{};
    event.events = EPOLLIN;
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
  ++asking_;
  endpoints_[seats_[index].endpoint].queue.push_back(index);
  StartNext(seats_[index].endpoint);
  return true;
}

void LoadFleet::StartNext(std::size_t index) {
  Endpoint& endpoint = endpoints_[index];
  if (endpoint.asking || endpoint.queue.empty()) return;
  const std::size_t next = endpoint.queue.front();
  endpoint.queue.erase(endpoint.queue.begin());
  Seat& seat = seats_[next];
  net::RoomSecret secret;
  randombytes_buf(secret.data(), secret.size());
  const net::LobbyAddress& lobby = options_.lobbies[endpoint.lobby].address;
  const std::uint64_t nowMs = NowMs();
  seat.client = seat.host ? net::LobbyClient::ToHost(lobby::ShowAddress(lobby), secret, blob_, nowMs)
                          : net::LobbyClient::ToJoin(lobby::ShowAddress(lobby), secret,
                                                     seats_[seat.partner].client->Code(), blob_, nowMs);
  seat.started = Clock::now();
  endpoint.asking = next;
  endpoint.seats.push_back(next);
  Poll(next, nowMs);
}

bool LoadFleet::LaunchHost(std::size_t index, bool probe, std::string& error) {
  const std::size_t lobby = index % options_.lobbies.size();
  ++(probe ? figures_[lobby].probesAsked : figures_[lobby].roomsAsked);
  Seat seat;
  seat.probe = probe;
  return PlaceSeat(std::move(seat), (probe ? probeHostPools_ : hostPools_)[lobby], lobby, nextHostIp_, error);
}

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

void LoadFleet::Schedule(std::size_t seat, std::uint64_t atMs) {
  seats_[seat].pollMs = atMs;
  due_.emplace(atMs, seat);
}

void LoadFleet::Poll(std::size_t index, std::uint64_t nowMs) {
  Seat& seat = seats_[index];
  if (seat.done || !seat.client) return;
  const Endpoint& endpoint = endpoints_[seat.endpoint];
  if (const std::optional<std::string> request = seat.client->Due(nowMs)) {
    endpoint.socket->SendTo(options_.lobbies[endpoint.lobby].address, *request);
    ++figures_[endpoint.lobby].sent;
  }
  Note(index);
  if (seat.done) return;
  const bool waiting = seat.client->GetState() == net::LobbyClient::State::Waiting;
  Schedule(index, nowMs + (waiting ? net::LobbyClient::kAwaitMs : net::LobbyClient::kResendMs));
}

std::vector<std::size_t> LoadFleet::Owners(const Endpoint& endpoint, const net::LobbyMessage& message) const {
  if (ForTheAddress(message)) return endpoint.seats;
  const std::string code = CodeOf(message);
  if (!code.empty()) {
    for (std::size_t seat : endpoint.seats) {
      if (seats_[seat].client->Code() == code) return {seat};
    }
  }
  // A new room's code, or a refusal that names none: the one seat asking.
  if (endpoint.asking) return {*endpoint.asking};
  return {};
}

void LoadFleet::ReceiveAll(std::size_t index) {
  net::LobbyAddress from;
  while (endpoints_[index].socket->Receive(from, bytes_, 0)) {
    const Endpoint& endpoint = endpoints_[index];
    net::LobbyMessage message;
    if (from != options_.lobbies[endpoint.lobby].address || !net::DecodeLobby(bytes_, message)) continue;
    ++figures_[endpoint.lobby].received;
    const std::uint64_t nowMs = NowMs();
    for (std::size_t seat : Owners(endpoint, message)) {
      seats_[seat].client->Receive(bytes_, nowMs);
      Poll(seat, nowMs);  // the next step goes out at once
    }
  }
}

void LoadFleet::Note(std::size_t index) {
  using State = net::LobbyClient::State;
  Seat& seat = seats_[index];
  const State state = seat.client->GetState();
  if (state == seat.seen) return;
  Endpoint& endpoint = endpoints_[seat.endpoint];
  LobbyFigures& figures = figures_[endpoint.lobby];
  const bool answered = seat.seen == State::Asking;
  if (answered) --asking_;
  if (endpoint.asking == index) endpoint.asking.reset();
  seat.seen = state;
  const auto micros = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - seat.started).count());
  if (state == State::Waiting) {
    (seat.probe ? figures.probeCreateMicros : figures.createMicros).push_back(micros);
    if (seat.probe) probesOpen_.push_back(index);
  }
  if (state == State::Paired && !seat.host) {
    (seat.probe ? figures.probeJoinMicros : figures.joinMicros).push_back(micros);
    ++(seat.probe ? figures.probesPaired : figures.joined);
    Seat& host = seats_[seat.partner];
    if (!host.done) {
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
  if (seat.probe && probeOver) ++probesSettled_;
  if (state == State::Paired || state == State::Failed) {
    if (seat.host && seat.joined) --hostsToHear_;
    seat.done = true;
    std::erase(endpoint.seats, index);
  }
  if (answered) StartNext(seat.endpoint);
}

void LoadFleet::Turn() {
  std::uint64_t nowMs = NowMs();
  while (!due_.empty() && due_.top().first <= nowMs) {
    const auto [atMs, seat] = due_.top();
    due_.pop();
    if (seats_[seat].pollMs == atMs) Poll(seat, nowMs);
  }
  nowMs = NowMs();
  const int waitMs = due_.empty() ? kTurnMs
                                  : static_cast<int>(std::min<std::uint64_t>(
                                        kTurnMs, due_.top().first > nowMs ? due_.top().first - nowMs : 0));
  epoll_event events[512];
  const int ready = epoll_wait(epoll_, events, 512, waitMs);
  for (int i = 0; i < ready; ++i) ReceiveAll(static_cast<std::size_t>(events[i].data.u64));
}

std::size_t LoadFleet::DueBy(Clock::time_point from) const {
  const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
  return static_cast<std::size_t>(seconds * options_.perSecond) + 1;
}

bool LoadFleet::OutOfTime(const char* phase, std::string& error) const {
  const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
  if (seconds < options_.timeoutSeconds) return false;
  error = "gave up " + std::string(phase) + " after " + std::to_string(static_cast<int>(seconds)) + " s, with " +
          std::to_string(asking_) + " players still asking";
  return true;
}

void LoadFleet::SampleLobbies(std::optional<ProcessSample> LobbyFigures::*when) {
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    if (options_.lobbies[i].pid > 0) figures_[i].*when = SampleProcess(options_.lobbies[i].pid);
  }
}

bool LoadFleet::Hold(std::string& error) {
  const Clock::time_point from = Clock::now();
  const double probeEvery = options_.holdSeconds / static_cast<double>(probes_ + 1);
  std::size_t launched = 0;
  for (;;) {
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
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

bool LoadFleet::Run(std::string& error) {
  if (!RaiseFileLimit(error)) return false;
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  if (epoll_ < 0) {
    error = std::string("cannot make an epoll set: ") + std::strerror(errno);
    return false;
  }
  // Seats and endpoints are found by their place, and Note holds references across a push.
  seats_.reserve(options_.rooms * 2 + probes_ * 2);
  endpoints_.reserve(Shares(options_.rooms, options_.hostsPerAddress) +
                     Shares(options_.rooms, options_.joinersPerAddress) + Shares(probes_, options_.hostsPerAddress) +
                     Shares(probes_, options_.joinersPerAddress) + 4 * options_.lobbies.size());
  const std::size_t lobbies = options_.lobbies.size();
  for (std::size_t lobby = 0; lobby < lobbies; ++lobby) {
    const auto share = [&](std::size_t count) { return count / lobbies + (lobby < count % lobbies ? 1 : 0); };
    hostPools_[lobby].wanted = Shares(share(options_.rooms), options_.hostsPerAddress);
    probeHostPools_[lobby].wanted = Shares(share(probes_), options_.hostsPerAddress);
    // A probe's joiner asks the lobby after its host's when told to, as the others do.
    probeJoinerPools_[(lobby + (options_.joinElsewhere ? 1 : 0)) % lobbies].wanted =
        Shares(share(probes_), options_.joinersPerAddress);
  }
  start_ = Clock::now();
  SampleLobbies(&LobbyFigures::idle);

  // Open: every host asks for a room, at the pace asked for, until each has one or has failed.
  for (const Clock::time_point from = Clock::now(); hosts_ < options_.rooms || asking_ > 0;) {
    for (const std::size_t due = std::min(options_.rooms, DueBy(from)); hosts_ < due; ++hosts_) {
      if (!LaunchHost(hosts_, false, error)) return false;
    }
    Turn();
    if (OutOfTime("opening rooms", error)) return false;
  }

  // Hold: every room kept alive, the lobby's steady load.
  SampleLobbies(&LobbyFigures::heldStart);
  std::vector<std::uint64_t> messagesBefore;
  for (const LobbyFigures& figures : figures_) messagesBefore.push_back(figures.sent + figures.received);
  const Clock::time_point holdFrom = Clock::now();
  if (!Hold(error)) return false;
  const double held = std::chrono::duration<double>(Clock::now() - holdFrom).count();
  SampleLobbies(&LobbyFigures::heldEnd);
  std::vector<std::size_t> waiting;
  for (std::size_t i = 0; i < hosts_; ++i) {
    if (!seats_[i].done && seats_[i].seen == net::LobbyClient::State::Waiting) waiting.push_back(i);
  }
  std::vector<std::size_t> joinersFor(lobbies);
  for (std::size_t host : waiting) {
    ++joinersFor[(endpoints_[seats_[host].endpoint].lobby + (options_.joinElsewhere ? 1 : 0)) % lobbies];
  }
  for (std::size_t lobby = 0; lobby < lobbies; ++lobby) {
    joinerPools_[lobby].wanted = Shares(joinersFor[lobby], options_.joinersPerAddress);
  }
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    figures_[i].heldMessages = figures_[i].sent + figures_[i].received - messagesBefore[i];
    figures_[i].heldSeconds = held;
  }
  for (std::size_t host : waiting) ++figures_[endpoints_[seats_[host].endpoint].lobby].roomsHeld;

  // Join: a joiner for every room held, at the same pace, until each is paired and its host told.
  std::size_t joiners = 0;
  for (const Clock::time_point from = Clock::now(); joiners < waiting.size() || asking_ > 0 || hostsToHear_ > 0;) {
    for (const std::size_t due = std::min(waiting.size(), DueBy(from)); joiners < due; ++joiners) {
      if (!LaunchJoiner(waiting[joiners], error)) return false;
    }
    Turn();
    if (OutOfTime("joining rooms", error)) return false;
  }
  SampleLobbies(&LobbyFigures::end);
  const double run = std::chrono::duration<double>(Clock::now() - start_).count();
  for (LobbyFigures& figures : figures_) figures.runSeconds = run;
  return true;
}

}  // namespace lobby_load
