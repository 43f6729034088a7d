// What lets a joiner's game that was killed or crashed back into its match: the token the host's welcome
// gave it, kept in the state folder under the address it joined with the keeping game's process id,
// readable by the user alone, and removed once the match is over.
#pragma once

#include <cstdint>
#include <string>

namespace replay {

// A token no stranger can guess, never 0.
std::uint64_t NewRejoinToken();

class RejoinTicket {
 public:
  // address: where the joiner joins, as given ("192.0.2.1:24642").
  explicit RejoinTicket(const std::string& address);

  // The token kept for this address by a game no longer running; 0 when there is none, it cannot be
  // read, or the game that kept it still runs.
  std::uint64_t Load() const;
  // False, with the reason, when it cannot be written: the match goes on, only a rejoin cannot be.
  bool Keep(std::uint64_t token, std::string& error) const;
  void Remove() const;

 private:
  std::string name_;
};

}  // namespace replay
