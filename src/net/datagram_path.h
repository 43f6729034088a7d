// One datagram link to the other player, however it was found: the pair ICE chose, a plain UDP socket
// in tests. ENet runs over it through a loopback bridge, so its resends, timeouts and rejoining carry
// over unchanged; a wrapper can seal every datagram with the match's key.
#pragma once

#include <functional>
#include <string_view>

namespace net {

class DatagramPath {
 public:
  // Called on the path's own thread, once for each datagram from the other player.
  using Receiver = std::function<void(std::string_view datagram)>;

  virtual ~DatagramPath() = default;
  // Sends one datagram to the other player; false when it could not go. Safe from any thread.
  virtual bool Send(std::string_view datagram) = 0;
  // Where the other player's datagrams go from now on. Set it before the first can come.
  virtual void SetReceiver(Receiver receiver) = 0;
};

}  // namespace net
