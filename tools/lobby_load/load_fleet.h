// The simulated players, each a real lobby client on a UDP socket it shares with a few others: hosts
// open rooms at a steady pace and keep them alive as a game does, all are held a while, then joiners
// join every room by its code. With spectators, every room is joined first and played: its host
// streams final ticks at the game's pace, its spectators watch, and the hold comes then. One thread
// and one epoll set, so that the lobby, not the driver, is what is measured.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "load_options.h"
#include "game/commands.h"
#include "net/lobby_client.h"
#include "net/stream_feed.h"
#include "net/watch_client.h"
#include "platform/net/udp_socket.h"
#include "process_sample.h"

namespace lobby_load {

// A played match's tick: its host's stream grows at this pace, and a spectator's lag is counted in it.
constexpr std::uint32_t kTickMs = 25;

// What one lobby was seen to do.
struct LobbyFigures {
  std::size_t roomsAsked = 0;
  std::size_t roomsHeld = 0;  // open and kept alive when the hold ended
  std::size_t joinsAsked = 0;
  std::size_t joined = 0;  // of the rooms opened here, wherever the joiner asked
  std::size_t failed = 0;  // hosts and joiners refused or never answered
  std::string firstFailure;
  std::vector<std::uint32_t> createMicros;  // a host's hello to its room's code
  std::vector<std::uint32_t> joinMicros;    // a joiner's hello to its host's hand-over
  std::size_t probesAsked = 0;              // rooms opened and joined while every room was held
  std::size_t probesPaired = 0;  // of those opened here
  std::vector<std::uint32_t> probeCreateMicros;
  std::vector<std::uint32_t> probeJoinMicros;
  std::size_t spectatorsAsked = 0;
  std::size_t following = 0;                // watching the right ticks within 2 s of the host at the hold's end
  std::vector<std::uint32_t> behindTicks;   // each watching spectator's, then
  std::uint64_t sent = 0;                   // datagrams to the lobby
  std::uint64_t received = 0;               // and from it
  std::uint64_t heldMessages = 0;           // both ways while every room was held
  double heldSeconds = 0;
  double runSeconds = 0;
  std::optional<ProcessSample> idle, heldStart, heldEnd, end;
};

class LoadFleet {
 public:
  explicit LoadFleet(LoadOptions options);
  ~LoadFleet();
  LoadFleet(const LoadFleet&) = delete;
  LoadFleet& operator=(const LoadFleet&) = delete;

  // Opens, holds and joins; false with error when it could not (no sockets, out of time).
  bool Run(std::string& error);
  const std::vector<LobbyFigures>& Figures() const { return figures_; }
  // Each phase that ended, with how long it took, in words for standard error.
  const std::vector<std::string>& Phases() const { return phases_; }

 private:
  using Clock = std::chrono::steady_clock;
  // One simulated player, or a spectator.
  struct Seat {
    std::optional<net::LobbyClient> client;  // made when its turn on its socket comes
    std::optional<net::StreamFeed> feed;     // a host whose match is played
    std::optional<net::WatchClient> watch;   // a spectator
    net::RoomSecret secret{};
    std::size_t endpoint = 0;
    bool host = true;
    bool spectator = false;
    std::size_t partner = 0;  // a joiner's or a spectator's host
    bool joined = false;      // a host whose joiner has been paired
    bool probe = false;       // one of the rooms opened and joined during the hold
    bool done = false;
    Clock::time_point started;
    std::uint64_t pollMs = 0;
    net::LobbyClient::State seen = net::LobbyClient::State::Asking;
    net::WatchClient::State watchSeen = net::WatchClient::State::Asking;
    std::uint64_t playedFromMs = 0;  // a played match's tick 0
    std::uint32_t ticks = 0;         // its final ticks so far
  };
  // One loopback address and port, shared by a few players as the players behind one router share an
  // address; each asks the lobby in its turn, so an answer without a code has one owner.
  struct Endpoint {
    std::unique_ptr<platform::UdpSocket> socket;
    std::size_t lobby = 0;
    std::vector<std::size_t> seats;  // still talking to the lobby
    std::vector<std::size_t> queue;  // not yet started, first in front
    std::optional<std::size_t> asking;
  };
  // The endpoints of one kind (hosts or joiners) for one lobby.
  struct Pool {
    std::vector<std::size_t> endpoints;
    std::size_t wanted = 0;  // endpoints this pool fills before it shares them
    std::size_t used = 0;    // seats placed
  };

  bool RaiseFileLimit(std::string& error) const;
  bool PlaceSeat(Seat seat, Pool& pool, std::size_t lobby, std::uint32_t& nextIp, std::string& error);
  void StartNext(std::size_t endpoint);
  bool LaunchHost(std::size_t index, bool probe, std::string& error);
  bool LaunchJoiner(std::size_t host, std::string& error);
  bool LaunchSpectator(std::size_t host, std::string& error);
  // The phases; count launches of each at the pace asked for.
  bool OpenAll(std::string& error);
  bool JoinAll(const std::vector<std::size_t>& hosts, std::string& error);
  bool JoinWaiting(std::string& error);
  bool WatchAll(std::string& error);
  // The hold, with its probes launched at an even pace through it, and what held then.
  bool HoldAll(std::string& error);
  bool Hold(std::string& error);
  std::vector<std::size_t> WaitingHosts() const;
  void CountHeld();
  void CountFollowing();
  bool Playing(const Seat& seat) const;
  const std::string& CodeOf(const Seat& seat) const;
  // Looks at what is due, then waits a little for answers.
  void Turn();
  void Poll(std::size_t seat, std::uint64_t nowMs);
  void PollFeed(std::size_t seat, std::uint64_t nowMs);
  void PollWatch(std::size_t seat, std::uint64_t nowMs);
  void Send(const Endpoint& endpoint, const std::string& datagram);
  void ReceiveAll(std::size_t endpoint);
  // The seats of the endpoint an answer is for.
  std::vector<std::size_t> Owners(const Endpoint& endpoint, const net::LobbyMessage& message) const;
  // Counts a seat's change of state, and lets the next one on its socket ask.
  void Note(std::size_t seat);
  void NoteWatch(std::size_t seat);
  // The host's match begins, and its stream.
  void Play(std::size_t seat);
  // A seat that has its answer lets the next on its socket ask; one that is over leaves it.
  void Settle(std::size_t seat, bool answered, bool over);
  void Schedule(std::size_t seat, std::uint64_t atMs);
  void Reschedule(std::size_t seat, std::uint64_t nowMs, bool sent, std::uint64_t everyMs);
  // Paces launches: how many of them are due by now in a phase that began at from.
  std::size_t DueBy(Clock::time_point from, double perSecond) const;
  bool OutOfTime(const char* phase, std::string& error) const;
  // Runs a phase and notes how long it took.
  bool Timed(const char* phase, bool (LoadFleet::*run)(std::string&), std::string& error);
  void SampleLobbies(std::optional<ProcessSample> LobbyFigures::*when);
  std::uint64_t NowMs() const;

  LoadOptions options_;
  std::vector<LobbyFigures> figures_;
  std::vector<std::string> phases_;
  std::vector<Seat> seats_;
  std::vector<Endpoint> endpoints_;
  std::vector<Pool> hostPools_;
  std::vector<Pool> joinerPools_;
  std::vector<Pool> probeHostPools_;
  std::vector<Pool> probeJoinerPools_;
  std::vector<Pool> spectatorPools_;
  std::vector<std::size_t> played_;  // hosts whose match is streamed
  std::size_t probes_;
  std::size_t probesSettled_ = 0;      // probes joined, or whose host failed before its room opened
  std::vector<std::size_t> probesOpen_;  // probe hosts whose joiner is still to come
  std::uint32_t nextHostIp_;
  std::uint32_t nextJoinerIp_;
  std::uint32_t nextSpectatorIp_;
  std::size_t hosts_ = 0;
  std::size_t asking_ = 0;       // seats launched that have no answer yet
  std::size_t hostsToHear_ = 0;  // joined hosts not yet told so
  std::string blob_;
  int epoll_ = -1;
  Clock::time_point start_;
  std::priority_queue<std::pair<std::uint64_t, std::size_t>, std::vector<std::pair<std::uint64_t, std::size_t>>,
                      std::greater<>>
      due_;
  std::string bytes_;
};

}  // namespace lobby_load
