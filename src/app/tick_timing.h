// The game's tick-timing mode: records when each tick starts, prints the figures and ends the game.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Set GRIDBRAWL_TICK_TIMING=N to time N ticks of the real loop; the game then prints two lines, the
// period's figures and where the time before each tick went, and quits.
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

  explicit TickTiming(int ticks) : wanted_(ticks) { ticks_.reserve(static_cast<std::size_t>(ticks)); }

  // What the event loop did on the way to a tick.
  struct Round {
    Clock::time_point due;        // the tick's place on the timer's grid; none when unknown
    Clock::time_point waitBegan;  // the wait for events that ended with this tick
    Clock::time_point waitEnded;
    Duration painting{};          // the last composition before the tick, presenting excluded
    Duration presenting{};        // handing the window to the display, with the X server's round trip
  };

  // Bracket each tick with these two; a tick begun inside another is counted, not recorded. Without
  // its round, a tick counts for the period only.
  void TickBegins(Clock::time_point now, const Round& round);
  void TickBegins(Clock::time_point now);
  void TickEnds(Clock::time_point now);
  bool Done() const { return static_cast<int>(ticks_.size()) >= wanted_ && depth_ == 0; }

  // Where the time before a tick can go. A tick is late by the time from its due time to its start:
  // the loop woke after the due time, handled events first, or was still busy when it fell due with
  // the tick before, its composition or its presenting.
  enum Phase { kWoken, kEvents, kTick, kPainting, kPresenting, kPhases };
  struct Spread {
    double medianMs = 0;
    double p99Ms = 0;
    double worstMs = 0;
  };
  struct Figures {
    int ticks = 0;
    double meanPeriodMs = 0;
    double p99DeviationMs = 0;  // 99th percentile of |period - 25 ms|
    int lateTicks = 0;
    int nestedTicks = 0;
    double firstFrameMs = -1;  // process start to the end of the first tick; -1 when unknown
    // Each phase's own length (for kWoken, how long after the due time the wait ended), over the
    // ticks whose round is known, and how many late ticks each phase made late the most.
    Spread phases[kPhases];
    int lateBy[kPhases] = {};
  };
  Figures Compute() const;
  // The period's line, then the phases' line.
  static std::string Format(const Figures& figures);

  // Time since the process started, as the kernel tells it (10 ms resolution).
  static std::optional<Duration> ProcessAge();

 private:
  struct Timed {
    Clock::time_point begins;
    Clock::time_point ends;
    Round round;
  };
  // How much each phase delayed tick i past its due time; all zero when its round is unknown.
  std::array<double, kPhases> Delays(std::size_t i) const;
  void ComputePhases(Figures& f) const;

  int wanted_;
  std::vector<Timed> ticks_;
  bool recording_ = false;  // the tick running now is the last of ticks_
  int depth_ = 0;
  int nested_ = 0;
  bool firstTickEnded_ = false;
  std::optional<Duration> firstFrame_;
};
