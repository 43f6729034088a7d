// Fuzzes the sealed path as someone on the wire would: real datagrams from the host mixed with
// replays, reorderings, damaged copies and made-up bytes. The joiner is handed only what the host
// sealed, each at most once, and every datagram it drops is counted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "net/sealed_path.h"
#include "support/memory_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test_support::MemoryPathPair wires;
  test_support::MemoryPath* hostWire = wires.a.get();
  test_support::MemoryPath* joinerWire = wires.b.get();
  hostWire->far = nullptr;  // the fuzzer decides what reaches the joiner
  const net::MatchKey key{1, 2, 3};
  net::SealedPath host(std::move(wires.a), key, net::Side::Host);
  net::SealedPath joiner(std::move(wires.b), key, net::Side::Joiner);
  std::set<std::string> opened;
  joiner.SetReceiver([&](std::string_view datagram) {
    const std::string text(datagram);
    // Only a datagram the host sent, and only once.
    if (text.rfind("host ", 0) != 0 || !opened.insert(text).second) std::abort();
  });
  std::uint64_t delivered = 0;
  std::size_t at = 0;
  const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  while (at < size) {
    const std::uint8_t op = next();
    const std::vector<std::string>& wire = hostWire->sent;
    switch (op % 4) {
      case 0:  // the host sends its next one, which goes on the wire
        host.Send("host " + std::to_string(wire.size()));
        joinerWire->Deliver(wire.back());
        break;
      case 1: {  // made-up bytes
        const std::size_t length = std::min<std::size_t>(next(), size - at);
        joinerWire->Deliver(std::string_view(reinterpret_cast<const char*>(data) + at, length));
        at += length;
        break;
      }
      case 2:  // one sent before, again or late
        if (wire.empty()) continue;
        joinerWire->Deliver(wire[next() % wire.size()]);
        break;
      default: {  // one sent before with a byte changed
        if (wire.empty()) continue;
        std::string damaged = wire[next() % wire.size()];
        damaged[next() % damaged.size()] ^= static_cast<char>(next() | 1);
        joinerWire->Deliver(damaged);
        break;
      }
    }
    ++delivered;
  }
  if (joiner.Refused().Total() + opened.size() != delivered) std::abort();
  return 0;
}
