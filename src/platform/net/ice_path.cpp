// libnice behind the path. The agent and its signals live on the path's thread; its calls made from
// other threads take the agent's own lock, as libnice allows.
#include "platform/net/ice_path.h"

#include <nice/agent.h>
#include <nice/interfaces.h>

#include <algorithm>
#include <chrono>

#include "net/peer_address.h"
#include "platform/net/udp_socket.h"

namespace platform {
namespace {

// Finds a UDP path to the other player with a libnice agent and carries datagrams over the pair
// the agent selects. Gather sets the agent up, starts the thread that runs its main loop and
// blocks until the candidates are in; Meet then feeds in the other side's offer, and WaitForPair
// blocks until a pair is selected or the checks fail. The signal handlers report to those waiting
// callers through flags guarded by mutex_ and announced on changed_. Incoming datagrams take a
// separate lock on their way to the receiver.
constexpr guint kComponent = 1;
// The destructor can hold its caller up this long, so a silent relay costs half a second when the
// path ends.
constexpr int kCloseWaitMs = 500;

net::IceCandidateKind KindOf(NiceCandidateType type) {
  switch (type) {
    case NICE_CANDIDATE_TYPE_HOST: return net::IceCandidateKind::Host;
    case NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE: return net::IceCandidateKind::ServerReflexive;
    case NICE_CANDIDATE_TYPE_PEER_REFLEXIVE: return net::IceCandidateKind::PeerReflexive;
    case NICE_CANDIDATE_TYPE_RELAYED: return net::IceCandidateKind::Relayed;
  }
  return net::IceCandidateKind::Host;
}

NiceCandidateType TypeOf(net::IceCandidateKind kind) {
  switch (kind) {
    case net::IceCandidateKind::Host: return NICE_CANDIDATE_TYPE_HOST;
    case net::IceCandidateKind::ServerReflexive: return NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE;
    case net::IceCandidateKind::PeerReflexive: return NICE_CANDIDATE_TYPE_PEER_REFLEXIVE;
    case net::IceCandidateKind::Relayed: return NICE_CANDIDATE_TYPE_RELAYED;
  }
  return NICE_CANDIDATE_TYPE_HOST;
}

std::string DottedIp(std::uint32_t ip) {
  return std::to_string(ip >> 24) + "." + std::to_string(ip >> 16 & 0xFF) + "." + std::to_string(ip >> 8 & 0xFF) +
         "." + std::to_string(ip & 0xFF);
}

// The relay's "HOST:PORT" as the dotted address libnice wants.
bool RelayAddress(const std::string& server, std::string& ip, std::uint16_t& port, std::string& error) {
  std::string host;
  if (!net::ParseJoinAddress(server, host, port, error)) return false;
  std::uint32_t resolved = 0;
  if (!ResolveIpv4(host, resolved, error)) return false;
  ip = DottedIp(resolved);
  return true;
}

// The machine's IPv4 addresses to gather host candidates on: all but loopback, or loopback alone on a
// machine with no other (where both games then run on this machine).
void AddLocalAddresses(NiceAgent* agent) {
  for (const bool withLoopback : {false, true}) {
    GList* ips = nice_interfaces_get_local_ips(withLoopback ? TRUE : FALSE);
    int added = 0;
    for (GList* it = ips; it != nullptr; it = it->next) {
      NiceAddress address;
      nice_address_init(&address);
      // Only addresses the agent accepted are counted, so a machine with nothing but IPv6 besides
      // loopback goes on to the second pass.
      if (nice_address_set_from_string(&address, static_cast<const char*>(it->data)) &&
          nice_address_ip_version(&address) == 4 && nice_agent_add_local_address(agent, &address)) {
        ++added;
      }
    }
    g_list_free_full(ips, g_free);
    if (added > 0) return;
  }
}

// What to hand over when there are more candidates than an offer holds: the relayed and
// server-reflexive ones first (they cross routers), then the host ones by priority.
bool HandedOverFirst(const net::IceCandidate& a, const net::IceCandidate& b) {
  const bool aLocal = a.kind == net::IceCandidateKind::Host;
  const bool bLocal = b.kind == net::IceCandidateKind::Host;
  // When just one of the two is a host candidate, a goes first exactly if b is that one: a relayed
  // candidate of priority 10 comes before a host one of priority 2000.
  if (aLocal != bLocal) return bLocal;
  return a.priority > b.priority;
}

}  // namespace

std::string ShowPathKind(PathKind kind) {
  switch (kind) {
    case PathKind::None: return "not found";
    case PathKind::Direct: return "direct";
    case PathKind::Relayed: return "through the relay";
  }
  return "not found";
}

// Static functions that match libnice's C callbacks; self is the IcePath given when each was
// connected, so the path must outlive them all, which its destructor sees to.
struct IceSignals {
  static void Gathered(NiceAgent*, guint, gpointer self) { static_cast<IcePath*>(self)->Gathered(); }
  static void Selected(NiceAgent*, guint, guint, NiceCandidate* local, NiceCandidate* remote, gpointer self) {
    // One relayed end is enough for the traffic to pass through a relay, whichever side allocated
    // it.
    const bool relayed = local->type == NICE_CANDIDATE_TYPE_RELAYED || remote->type == NICE_CANDIDATE_TYPE_RELAYED;
    static_cast<IcePath*>(self)->Selected(relayed ? PathKind::Relayed : PathKind::Direct);
  }
  static void State(NiceAgent*, guint, guint, guint state, gpointer self) {
    if (state == NICE_COMPONENT_STATE_FAILED) static_cast<IcePath*>(self)->Broke();
  }
  // The view points into libnice's buffer and holds only during the call, so a receiver must copy
  // what it wants to keep.
  static void Received(NiceAgent*, guint, guint, guint length, gchar* bytes, gpointer self) {
    static_cast<IcePath*>(self)->Received(std::string_view(bytes, length));
  }
  // On the path's thread, so that libnice's answer comes on its context.
  static gboolean Close(gpointer self) {
    nice_agent_close_async(static_cast<IcePath*>(self)->agent_, Closed, self);
    return G_SOURCE_REMOVE;
  }
  static void Closed(GObject*, GAsyncResult*, gpointer self) { static_cast<IcePath*>(self)->Closed(); }
};

std::unique_ptr<IcePath> IcePath::Gather(bool controlling, const net::RelayGiven& relay, int waitMs,
                                         std::string& error) {
  // Each early return below destroys the path, so the destructor has to cope with whatever part of
  // Start was done.
  std::unique_ptr<IcePath> path(new IcePath());
  if (!path->Start(controlling, relay, error)) return nullptr;
  if (!path->WaitForGathering(waitMs)) {
    error = "this machine's addresses for the match were not found within " + std::to_string(waitMs / 1000) + " s";
    return nullptr;
  }
  path->ReadOffer();
  if (path->offer_.candidates.empty()) {
    error = "this machine has no IPv4 address to play from";
    return nullptr;
  }
  return path;
}

bool IcePath::Start(bool controlling, const net::RelayGiven& relay, std::string& error) {
  std::string relayIp;
  std::uint16_t relayPort = 0;
  // Resolved before anything is created. Without a relay relayIp stays empty, and the relay step
  // further down is skipped.
  if (!relay.turnServer.empty() && !RelayAddress(relay.turnServer, relayIp, relayPort, error)) {
    error = "the relay " + relay.turnServer + ": " + error;
    return false;
  }
  // A context of its own, rather than GLib's default one, keeps the agent's callbacks on this
  // path's thread whatever loop the rest of the program runs.
  context_ = g_main_context_new();
  loop_ = g_main_loop_new(context_, FALSE);
  agent_ = nice_agent_new_full(context_, NICE_COMPATIBILITY_RFC5245, NICE_AGENT_OPTION_CONSENT_FRESHNESS);
  if (agent_ == nullptr) {
    error = "the ICE library (libnice) could not start";
    return false;
  }
  g_object_set(agent_, "controlling-mode", controlling ? TRUE : FALSE, "ice-tcp", FALSE, "upnp", FALSE, nullptr);
  // No separate STUN server: coturn's answer to the allocation carries the mapped address, which gives
  // the server-reflexive candidate, while libnice refused coturn's answers to its binding requests on
  // the same socket and held the gathering up until they timed out (2 s).
  g_signal_connect(agent_, "candidate-gathering-done", G_CALLBACK(IceSignals::Gathered), this);
  g_signal_connect(agent_, "new-selected-pair-full", G_CALLBACK(IceSignals::Selected), this);
  g_signal_connect(agent_, "component-state-changed", G_CALLBACK(IceSignals::State), this);
  // The addresses, the stream, the relay and the receive callback must all be in place before the
  // gathering starts, since it works from them.
  AddLocalAddresses(agent_);
  // One component, and libnice numbers components from 1, hence kComponent. A stream id of 0 means
  // failure, and the destructor reads it as no stream.
  stream_ = nice_agent_add_stream(agent_, 1);
  if (stream_ == 0) {
    error = "the ICE library (libnice) refused the match's stream";
    return false;
  }
  if (!relayIp.empty() && !nice_agent_set_relay_info(agent_, stream_, kComponent, relayIp.c_str(), relayPort,
                                                     relay.turnUser.c_str(), relay.turnPassword.c_str(),
                                                     NICE_RELAY_TYPE_TURN_UDP)) {
    error = "the ICE library (libnice) refused the relay " + relay.turnServer;
    return false;
  }
  nice_agent_attach_recv(agent_, stream_, kComponent, context_, IceSignals::Received, this);
  // The loop must run before the gathering starts, or nothing would deliver its signals. Making
  // the context the thread's default lets asynchronous calls begun on this thread, such as the
  // close, answer here too.
  thread_ = std::thread([context = context_, loop = loop_] {
    g_main_context_push_thread_default(context);
    g_main_loop_run(loop);
    g_main_context_pop_thread_default(context);
  });
  // Gathering may finish before Start returns; gathered_ remembers it, so WaitForGathering cannot
  // miss the signal.
  if (!nice_agent_gather_candidates(agent_, stream_)) {
    error = "the ICE library (libnice) could not gather this machine's addresses";
    return false;
  }
  return true;
}

IcePath::~IcePath() {
  if (agent_ != nullptr && stream_ != 0) {
    // Detached first, so that no more datagrams come in while the agent is closing.
    nice_agent_attach_recv(agent_, stream_, kComponent, context_, nullptr, nullptr);
  }
  if (thread_.joinable()) {
    // The relay is told the allocation is done with, rather than keep it for its lifetime; for a moment
    // at most, since it may not answer.
    g_main_context_invoke(context_, IceSignals::Close, this);
    {
      std::unique_lock lock(mutex_);
      changed_.wait_for(lock, std::chrono::milliseconds(kCloseWaitMs), [this] { return closed_; });
    }
    g_main_loop_quit(loop_);
    thread_.join();
  }
  // Released only after the join, when no callback can still be running on the agent. The null
  // checks serve a Start that failed early, for instance on a relay name that did not resolve.
  if (agent_ != nullptr) g_object_unref(agent_);
  if (loop_ != nullptr) g_main_loop_unref(loop_);
  if (context_ != nullptr) g_main_context_unref(context_);
}

bool IcePath::WaitForGathering(int waitMs) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return gathered_; });
}

void IcePath::ReadOffer() {
  gchar* ufrag = nullptr;
  gchar* password = nullptr;
  // The strings are copies this side must free; g_free takes null, so a failed call needs no
  // branch of its own.
  if (nice_agent_get_local_credentials(agent_, stream_, &ufrag, &password)) {
    offer_.ufrag = ufrag;
    offer_.password = password;
  }
  g_free(ufrag);
  g_free(password);
  GSList* candidates = nice_agent_get_local_candidates(agent_, stream_, kComponent);
  for (GSList* it = candidates; it != nullptr; it = it->next) {
    const auto* candidate = static_cast<const NiceCandidate*>(it->data);
    const bool udp = candidate->transport == NICE_CANDIDATE_TRANSPORT_UDP;
    // Checked before the copy below, because a sockaddr_in has room for an IPv4 address only.
    if (!udp || nice_address_ip_version(&candidate->addr) != 4) continue;
    sockaddr_in address{};
    nice_address_copy_to_sockaddr(&candidate->addr, reinterpret_cast<sockaddr*>(&address));
    net::IceCandidate kept;
    kept.kind = KindOf(candidate->type);
    kept.foundation = candidate->foundation;
    kept.priority = candidate->priority;
    // The socket address is in network byte order, the offer in host order; Meet hands it back to
    // libnice in host order.
    kept.address = {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
    if (net::IsIceText(kept.foundation, 1, net::kMaxIceFoundation)) offer_.candidates.push_back(std::move(kept));
  }
  g_slist_free_full(candidates, reinterpret_cast<GDestroyNotify>(&nice_candidate_free));
  // Sorted before the cut, so that what falls off the end is the host candidates of lowest
  // priority first.
  std::sort(offer_.candidates.begin(), offer_.candidates.end(), HandedOverFirst);
  if (offer_.candidates.size() > net::kMaxIceCandidates) offer_.candidates.resize(net::kMaxIceCandidates);
}

bool IcePath::Meet(const net::IceOffer& other, std::string& error) {
  // The checks are authenticated with these credentials, so they go in before the candidates that
  // set the checks off.
  if (!nice_agent_set_remote_credentials(agent_, stream_, other.ufrag.c_str(), other.password.c_str())) {
    error = "the ICE library (libnice) refused the other player's credentials";
    return false;
  }
  GSList* candidates = nullptr;
  for (const net::IceCandidate& given : other.candidates) {
    NiceCandidate* candidate = nice_candidate_new(TypeOf(given.kind));
    candidate->stream_id = stream_;
    candidate->component_id = kComponent;
    candidate->transport = NICE_CANDIDATE_TRANSPORT_UDP;
    candidate->priority = given.priority;
    g_strlcpy(candidate->foundation, given.foundation.c_str(), sizeof candidate->foundation);
    nice_address_set_ipv4(&candidate->addr, given.address.ip);
    nice_address_set_port(&candidate->addr, given.address.port);
    // Prepending reverses the offer's order, which does no harm: libnice ranks the pairs by
    // priority.
    candidates = g_slist_prepend(candidates, candidate);
  }
  const int added = nice_agent_set_remote_candidates(agent_, stream_, kComponent, candidates);
  // The agent keeps copies of its own, so the list is freed whether or not it was accepted.
  g_slist_free_full(candidates, reinterpret_cast<GDestroyNotify>(&nice_candidate_free));
  // Zero added counts as a refusal only if something was offered; an empty offer passes.
  if (added < 0 || (added == 0 && !other.candidates.empty())) {
    error = "the ICE library (libnice) took none of the other player's addresses";
    return false;
  }
  return true;
}

PathKind IcePath::WaitForPair(int waitMs) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return kind_ != PathKind::None || failed_; });
  // Still None after a timeout or a failure without a pair. Broke leaves kind_ alone, so a path
  // that lost its pair goes on naming it, and only Failed tells of the loss.
  return kind_;
}

PathKind IcePath::Kind() const {
  std::lock_guard lock(mutex_);
  return kind_;
}

bool IcePath::Failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

bool IcePath::Send(std::string_view datagram) {
  // libnice returns the bytes sent or a negative number; anything but the full length counts as
  // not sent.
  return nice_agent_send(agent_, stream_, kComponent, static_cast<guint>(datagram.size()), datagram.data()) ==
         static_cast<gint>(datagram.size());
}

void IcePath::SetReceiver(Receiver receiver) {
  // Waits for a delivery in progress to end, which lets the bridge clear its receiver and then go
  // away. A receiver must not call SetReceiver itself: the mutex is not recursive and would
  // deadlock.
  std::lock_guard lock(receiverMutex_);
  receiver_ = std::move(receiver);
}

void IcePath::Gathered() {
  std::lock_guard lock(mutex_);
  gathered_ = true;
  changed_.notify_all();
}

void IcePath::Selected(PathKind kind) {
  std::lock_guard lock(mutex_);
  kind_ = kind;
  // A pair selected after a failure makes the path usable again, and a later selection may also
  // change the kind, say from relayed to direct.
  failed_ = false;
  changed_.notify_all();
}

void IcePath::Closed() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

void IcePath::Broke() {
  std::lock_guard lock(mutex_);
  failed_ = true;
  changed_.notify_all();
}

void IcePath::Received(std::string_view datagram) {
  // Held for the whole delivery, and apart from mutex_, so a slow receiver does not block Kind or
  // Failed.
  std::lock_guard lock(receiverMutex_);
  if (receiver_) receiver_(datagram);
}

}  // namespace platform
