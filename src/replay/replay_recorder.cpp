// The recorder: records in order, a hash whenever a stretch of 40 ticks is complete, and that stretch
// written out with it.
#include "replay/replay_recorder.h"

#include "base/version.h"
#include "game/world.h"
#include "replay/replay_file.h"

namespace replay {

ReplayRecorder::ReplayRecorder(std::uint64_t seed, std::vector<std::string> settings) {
  replay_.gameVersion = kGameVersion;
  replay_.seed = seed;
  replay_.settings = std::move(settings);
}

bool ReplayRecorder::WriteAsItGoes(const std::string& path, std::string& error) {
  // The header is taken from replay_ as it stands now; later records reach the file only through
  // AddHash, a block at a time.
  return writer_.Open(path, EncodeUnfinishedHeader(replay_), error);
}

void ReplayRecorder::Record(const TickCommands& commands, const World& world) {
  replay_.ticks.push_back(commands);
  // The state is saved and hashed only when a block is complete, so the other ticks cost just the
  // push_back.
  if (replay_.ticks.size() % kHashInterval != 0) return;
  world.SaveState(state_);
  AddHash(state_.Hash());
}

void ReplayRecorder::Record(const TickCommands& commands, std::uint64_t stateHashAfter) {
  replay_.ticks.push_back(commands);
  if (replay_.ticks.size() % kHashInterval == 0) AddHash(stateHashAfter);
}

bool ReplayRecorder::Save(const std::string& path, std::string& error) {
  // Encodes the records held in memory, so the result does not depend on how many blocks were
  // appended.
  return writer_.Finish(path, Encode(replay_), error);
}

void ReplayRecorder::AddHash(std::uint64_t hash) {
  replay_.hashes.push_back(hash);
  if (!writer_.IsOpen()) return;
  // The last kHashInterval records: with 80 recorded, the block starts at index 40. The pointer
  // holds only until the next push_back, which may move the array.
  const TickCommands* block = replay_.ticks.data() + replay_.ticks.size() - kHashInterval;
  // A failed Append closes the writer, so the IsOpen test skips later blocks and writeError_ keeps
  // the first reason.
  writer_.Append(EncodeBlock(block, hash), writeError_);
}

}  // namespace replay
