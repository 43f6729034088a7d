// Records a run as it is played: each tick's record, and a checkpoint (the state hash) every 40 ticks;
// written to its file as it goes when asked, a block at every checkpoint.
#pragma once

#include <string>

#include "game/match_state.h"
#include "replay/replay.h"
#include "replay/replay_writer.h"

class World;

namespace replay {

class ReplayRecorder {
 public:
  ReplayRecorder(std::uint64_t seed, std::vector<std::string> settings);

  // From now on the recording is on disk at path, up to its last hash; call before the first tick.
  bool WriteAsItGoes(const std::string& path, std::string& error);
  // Call after the tick that consumed commands has run on world.
  void Record(const TickCommands& commands, const World& world);
  // The same for a tick run earlier, with the hash of the state it left (an online match's final ticks).
  void Record(const TickCommands& commands, std::uint64_t stateHashAfter);
  const Replay& Recorded() const { return replay_; }
  // The whole recording, finished, at path; what was written as it went goes, unless it was there.
  bool Save(const std::string& path, std::string& error);
  // Removes what was written as it went: nobody asked to keep it.
  void Discard() { writer_.Discard(); }
  // Why writing as it went stopped; empty while it goes on. Save still writes the whole recording.
  const std::string& WriteError() const { return writeError_; }

 private:
  void AddHash(std::uint64_t hash);

  Replay replay_;
  MatchState state_;
  ReplayWriter writer_;
  std::string writeError_;
};

}  // namespace replay
