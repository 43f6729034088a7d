// Fuzzes a host's session with packets that arrive on its match's connection part-way into a match:
// whatever they hold, nothing crashes, and the host's final states stay exactly what its final records
// give when run straight through. (Keys a packet claims for a tick not yet known are the other side's
// to send: they may part the two machines, which the hash check then reports, but never the host from
// its own records.) Input: packets as a channel byte, a u16 length and the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/online_pair.h"

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kSettleFrames = 30;
constexpr int kMaxPackets = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OnlinePair pair(0);
  std::uint32_t now = 1000;
  pair.network.SetNow(now);
  pair.network.Connect();
  auto frame = [&] {
    now += 25;
    pair.network.SetNow(now);
    pair.host.Frame(now, VaryingKeys);
    pair.joiner.Frame(now, VaryingKeys);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  std::size_t at = 0;
  for (int packets = 0; packets < kMaxPackets && at + 3 <= size; ++packets) {
    const auto channel = (data[at] & 1) != 0 ? net::Channel::Commands : net::Channel::Reliable;
    const std::size_t length = static_cast<std::size_t>(data[at + 1]) | static_cast<std::size_t>(data[at + 2]) << 8;
    at += 3;
    const std::size_t take = length < size - at ? length : size - at;
    const bool stranger = (data[at - 3] & 2) != 0;
    pair.network.Inject(0, stranger ? FakeNetwork::kStranger : FakeNetwork::kOtherSide, channel,
                        std::string(reinterpret_cast<const char*>(data + at), take));
    at += take;
    frame();
  }
  for (int i = 0; i < kSettleFrames; ++i) frame();
  if (StraightRun(pair.host.records, 5) != pair.host.hashes) std::abort();
  return 0;
}
