// An online match's recording, on disk as it is played: at the path the player asked for, or else in
// the replay folder, where it stays only when the match did not end cleanly (out of step, or the game
// killed or crashed) and is removed at a clean end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_recorder.h"

namespace replay {

class MatchRecording {
 public:
  // side names this machine in the replay folder's file names: "host" or "joiner".
  MatchRecording(std::uint64_t seed, std::vector<std::string> settings, std::string askedPath, std::string side);
  MatchRecording(const MatchRecording&) = delete;
  MatchRecording& operator=(const MatchRecording&) = delete;
  // Gone in order, the game ended cleanly: the replay folder's file goes too. A killed or crashed
  // game never gets here, and leaves it.
  ~MatchRecording();

  // The file started; false with the reason, the match then recorded in memory only.
  bool Start(std::string& error);
  ReplayRecorder& Recorder() { return recorder_; }
  // The matches went out of step: the whole recording kept where asked, else as a "desync-" file in
  // the replay folder. Its path, or false with the reason.
  bool KeepAfterDesync(std::string& path, std::string& error);
  // The match is over: kept where asked, else removed (unless kept after a desync).
  bool End(std::string& error);

 private:
  ReplayRecorder recorder_;
  std::string askedPath_;
  std::string side_;
  bool kept_ = false;
};

}  // namespace replay
