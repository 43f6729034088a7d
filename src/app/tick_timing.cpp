// Tick timing: period statistics of the real 25 ms loop and the time to the first frame.
#include "app/tick_timing.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::optional<TickTiming> TickTiming::FromEnvironment() {
  const char* text = std::getenv(kVariable);
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const long ticks = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || ticks < 2 || ticks > 1000000) {
    std::fprintf(stderr, "gridbrawl: %s must be a tick count from 2 to 1000000, not \"%s\"\n", kVariable, text);
    return std::nullopt;
  }
  return TickTiming(static_cast<int>(ticks));
}

void TickTiming::TickBegins(Clock::time_point now) {
  if (depth_++ > 0) {
    ++nested_;
    return;
  }
  if (static_cast<int>(starts_.size()) < wanted_) starts_.push_back(now);
}

void TickTiming::TickEnds(Clock::time_point) {
  if (depth_ > 0) --depth_;
  if (!firstTickEnded_ && depth_ == 0) {
    firstTickEnded_ = true;
    firstFrame_ = ProcessAge();
  }
}

TickTiming::Figures TickTiming::Compute() const {
  Figures f;
  f.ticks = static_cast<int>(starts_.size());
  f.nestedTicks = nested_;
  if (firstFrame_) f.firstFrameMs = firstFrame_->count();
  if (starts_.size() < 2) return f;
  std::vector<double> deviations;
  for (std::size_t i = 1; i < starts_.size(); ++i) {
    const double period = Duration(starts_[i] - starts_[i - 1]).count();
    deviations.push_back(std::abs(period - kPeriodMs));
    if (period > kLateMs) ++f.lateTicks;
  }
  f.meanPeriodMs = Duration(starts_.back() - starts_.front()).count() / static_cast<double>(starts_.size() - 1);
  std::sort(deviations.begin(), deviations.end());
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(deviations.size()))) - 1;
  f.p99DeviationMs = deviations[std::min(rank, deviations.size() - 1)];
  return f;
}

std::string TickTiming::Format(const Figures& f) {
  char line[256];
  std::snprintf(line, sizeof line,
                "tick timing: %d ticks, mean period %.3f ms, 99th percentile deviation from 25 ms %.3f ms, "
                "late ticks %d (period over %.0f ms), nested ticks %d, first frame %.0f ms after start",
                f.ticks, f.meanPeriodMs, f.p99DeviationMs, f.lateTicks, kLateMs, f.nestedTicks, f.firstFrameMs);
  return line;
}

// Field 22 of /proc/self/stat is the start time in clock ticks since boot, the clock CLOCK_BOOTTIME
// counts too.
std::optional<TickTiming::Duration> TickTiming::ProcessAge() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t afterName = text.rfind(')');
  if (afterName == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(afterName + 2));
  std::string field;
  // Fields from the third on; the start time is the 22nd.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i != 22) continue;
    const double startSeconds = std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return Duration((nowSeconds - startSeconds) * 1000.0);
  }
  return std::nullopt;
}
