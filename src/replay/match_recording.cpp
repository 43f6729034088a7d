// Where an online match's recording goes, and what becomes of it at the end.
#include "replay/match_recording.h"

#include "replay/replay_folder.h"

namespace replay {

// Settles where a recording is written and whether it stays: Start has it written as the match
// goes, and KeepAfterDesync or End decides its fate. A successful desync save sets kept_, after
// which neither End nor the destructor saves or discards again.
MatchRecording::MatchRecording(std::uint64_t seed, std::vector<std::string> settings, std::string askedPath,
                               std::string side)
    : recorder_(seed, std::move(settings)), askedPath_(std::move(askedPath)), side_(std::move(side)) {}

MatchRecording::~MatchRecording() {
  if (!kept_ && askedPath_.empty()) recorder_.Discard();
}

bool MatchRecording::Start(std::string& error) {
  std::string path = askedPath_;
  if (path.empty() && !NewReplayPath("online-" + side_, path, error)) return false;
  return recorder_.WriteAsItGoes(path, error);
}

bool MatchRecording::KeepAfterDesync(std::string& path, std::string& error) {
  path = askedPath_;
  if (path.empty() && !NewReplayPath("desync-" + side_, path, error)) return false;
  // A failed save leaves kept_ false, so a later End still saves to the asked path or discards.
  kept_ = recorder_.Save(path, error);
  return kept_;
}

bool MatchRecording::End(std::string& error) {
  if (kept_) return true;
  if (!askedPath_.empty()) return recorder_.Save(askedPath_, error);
  recorder_.Discard();
  return true;
}

}  // namespace replay
