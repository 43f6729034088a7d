// Fuzzes a host's session with packets that arrive on its match's connection part-way into a match, or
// from strangers while it waits for its joiner: whatever they hold, nothing crashes, and the host's final
// states stay exactly what its final records give when run straight through. (Keys a packet claims for a
// tick not yet known are the other side's to send: they may part the two machines, which the hash check
// then reports, but never the host from its own records.) Strangers alone never end or block the match:
// the joiner, who comes after them, plays; one that greets with the match's rejoin token takes the
// joiner's place, as the joiner's own game started again would. A host started again to take back its
// match plays only the match a stranger with its token sends it, and plays it as its records give.
// Input: a first byte whose low bit picks the waiting host and the next a waiting host coming back,
// then packets as a flags byte (bit 0 the channel, bit 1 a stranger, bit 2 a stranger connecting first,
// bits 4-7 which stranger), a u16 length and the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/version.h"
#include "net/packet.h"
#include "support/online_pair.h"

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kSettleFrames = 30;
constexpr int kMaxPackets = 64;
constexpr std::uint64_t kRejoinToken = 0x1122334455667788ULL;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool waiting = (data[0] & 1) != 0;
  const bool comingBack = waiting && (data[0] & 2) != 0;
  net::SessionConfig hostConfig = OnlinePair::Config(net::Side::Host, 0, 5, 0);
  hostConfig.rejoinToken = kRejoinToken;
  hostConfig.comingBack = comingBack;
  OnlinePair pair(hostConfig, OnlinePair::Config(net::Side::Joiner, 0, 0, 0));
  std::uint32_t now = 1000;
  pair.network.SetNow(now);
  if (!waiting) pair.network.Connect();
  auto frame = [&] {
    now += 25;
    pair.network.SetNow(now);
    pair.host.Frame(now, VaryingKeys);
    pair.joiner.Frame(now, VaryingKeys);
  };
  if (!waiting) {
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
  }
  bool strangersOnly = true;
  bool strangerGreeted = false;  // one that greets as this game does may take the place, as any player may
  std::size_t at = 1;
  for (int packets = 0; packets < kMaxPackets && at + 3 <= size; ++packets) {
    const std::uint8_t flags = data[at];
    const auto channel = (flags & 1) != 0 ? net::Channel::Commands : net::Channel::Reliable;
    const std::size_t length = static_cast<std::size_t>(data[at + 1]) | static_cast<std::size_t>(data[at + 2]) << 8;
    at += 3;
    const std::size_t take = length < size - at ? length : size - at;
    const bool stranger = (flags & 2) != 0;
    const net::PeerId from = stranger ? FakeNetwork::kStranger + (flags >> 4) : FakeNetwork::kOtherSide;
    strangersOnly = strangersOnly && stranger;
    if (stranger && (flags & 4) != 0) {
      net::TransportEvent knock;
      knock.kind = net::TransportEvent::Kind::Connected;
      knock.peer = from;
      pair.network.InjectEvent(0, knock);
    }
    std::string bytes(reinterpret_cast<const char*>(data + at), take);
    net::Message m;
    if (stranger && net::Decode(bytes, m) && std::holds_alternative<net::Hello>(m)) {
      const net::Hello& hello = std::get<net::Hello>(m);
      strangerGreeted = strangerGreeted || hello.gameVersion == kGameVersion || hello.rejoinToken == kRejoinToken;
    }
    pair.network.Inject(0, from, channel, std::move(bytes));
    at += take;
    frame();
  }
  if (waiting) pair.network.Connect();
  for (int i = 0; i < kSettleFrames + (waiting ? kWarmUpFrames : 0); ++i) frame();
  if (StraightRun(pair.host.records, pair.host.session.Terms().seed) != pair.host.hashes) std::abort();
  if (!comingBack && strangersOnly && !strangerGreeted && (pair.host.session.State() != net::SessionState::Playing || pair.host.records.size() < 20)) {
    std::abort();
  }
  return 0;
}
