// One look at a running process from /proc: the CPU it has used and its resident memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lobby_load {

struct ProcessSample {
  double cpuSeconds = 0;        // user and system time since it started
  std::uint64_t rssBytes = 0;   // resident now
  std::uint64_t peakBytes = 0;  // the most it has been resident
};

// None when the process is gone or cannot be read.
std::optional<ProcessSample> SampleProcess(int pid);
// The same from the two files' text, for a test; ticksPerSecond is the clock /proc/PID/stat counts in.
std::optional<ProcessSample> ReadProcessSample(std::string_view stat, std::string_view status, long ticksPerSecond);

}  // namespace lobby_load
