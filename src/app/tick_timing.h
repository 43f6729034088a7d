// The game's tick-timing mode: records when each tick starts, prints the figures and ends the game.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Set GRIDBRAWL_TICK_TIMING=N to time N ticks of the real loop; the game then prints one line and quits.
class TickTiming {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::duration<double, std::milli>;

  static constexpr const char* kVariable = "GRIDBRAWL_TICK_TIMING";
  static constexpr double kPeriodMs = 25.0;
  // A tick that starts this much after the one before counts as late.
  static constexpr double kLateMs = 27.0;

  // Reads the variable; none (or not a positive count) means the mode is off.
  static std::optional<TickTiming> FromEnvironment();

  explicit TickTiming(int ticks) : wanted_(ticks) { starts_.reserve(static_cast<std::size_t>(ticks)); }

  // Bracket each tick with these two; a tick begun inside another is counted, not recorded.
  void TickBegins(Clock::time_point now);
  void TickEnds(Clock::time_point now);
  bool Done() const { return static_cast<int>(starts_.size()) >= wanted_ && depth_ == 0; }

  struct Figures {
    int ticks = 0;
    double meanPeriodMs = 0;
    double p99DeviationMs = 0;  // 99th percentile of |period - 25 ms|
    int lateTicks = 0;
    int nestedTicks = 0;
    double firstFrameMs = -1;  // process start to the end of the first tick; -1 when unknown
  };
  Figures Compute() const;
  static std::string Format(const Figures& figures);

  // Time since the process started, as the kernel tells it (10 ms resolution).
  static std::optional<Duration> ProcessAge();

 private:
  int wanted_;
  std::vector<Clock::time_point> starts_;
  int depth_ = 0;
  int nested_ = 0;
  bool firstTickEnded_ = false;
  std::optional<Duration> firstFrame_;
};
