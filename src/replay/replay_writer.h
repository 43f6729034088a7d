// A replay file written as the match goes: the header at the start, each block of 40 ticks as it is
// complete, so a game that is killed leaves a replay that plays up to its last block.
#pragma once

#include <string>
#include <string_view>

namespace replay {

// Whether a recording can be kept at path: not a folder nor a device, in a folder that takes new
// files. False with error naming the path and the reason.
bool CheckRecordPath(const std::string& path, std::string& error);
// Puts bytes at path in one step: written beside it, then renamed over it, so the file is never half
// old and half new. False with error naming the path and the reason.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);

class ReplayWriter {
 public:
  ReplayWriter() = default;
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;
  // Closes the file and leaves it as far as it got.
  ~ReplayWriter();

  // A new file at path that holds header (replacing any older one in one step), to append to.
  bool Open(const std::string& path, std::string_view header, std::string& error);
  // One whole block, handed to the system in one write; on failure the file is closed where it was.
  bool Append(std::string_view block, std::string& error);
  // The finished replay in the file's place, or at another path (the file written so far then goes).
  bool Finish(const std::string& path, std::string_view bytes, std::string& error);
  // Removes the file written so far: nobody asked to keep it.
  void Discard();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

 private:
  void Close();

  int fd_ = -1;
  std::string path_;
};

}  // namespace replay
