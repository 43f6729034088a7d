// What lets a game that was killed or crashed back into its match: the match's token (the host's own,
// or the one the host's welcome gave its joiner) and session, kept in the state folder under the address
// joined or the port hosted on, with the keeping game's process id, readable by the user alone, and
// removed once the match is over.
#pragma once

#include <cstdint>
#include <string>

namespace replay {

// A token no stranger can guess, never 0.
std::uint64_t NewRejoinToken();

// The match a ticket holds: its token (0: none) and session.
struct RejoinPass {
  std::uint64_t token = 0;
  std::uint32_t session = 0;
};

class RejoinTicket {
 public:
  // address: where the joiner joins, as given ("192.0.2.1:24642").
  explicit RejoinTicket(const std::string& address);
  // The host's own, for the port it hosts on: only good while its game refreshed it within the last
  // maxAgeS seconds, so that a host started long after holds no dead match.
  static RejoinTicket Hosting(std::uint16_t port, int maxAgeS = 65);

  // The match kept for this place by a game no longer running; a token of 0 when there is none, it
  // cannot be read, or the game that kept it still runs.
  RejoinPass LoadPass() const;
  std::uint64_t Load() const { return LoadPass().token; }
  // False, with the reason, when it cannot be written: the match goes on, only a rejoin cannot be.
  bool Keep(std::uint64_t token, std::string& error, std::uint32_t session = 0) const;
  void Remove() const;
  // Marks the kept ticket as of now: its game still plays.
  void Refresh() const;

 private:
  RejoinTicket() = default;
  std::string name_;
  int maxAgeS_ = 0;  // 0: any age
};

}  // namespace replay
