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

namespace {

// The median, the 99th percentile (the nearest rank) and the largest of the values.
TickTiming::Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  // Nearest rank, as an index from 0: for 150 values 0.99 * 150 = 148.5 rounds up to 149, so index
  // 148, the second largest.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size()))) - 1;
  // With an even count the median is the lower of the middle two: index 1 of 4 values.
  return {values[(values.size() - 1) / 2], values[std::min(rank, values.size() - 1)], values.back()};
}

}  // namespace

std::optional<TickTiming> TickTiming::FromEnvironment() {
  const char* text = std::getenv(kVariable);
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const long ticks = std::strtol(text, &end, 10);
  // Refuses text with no digits and text with anything after them, such as "100x". A number too
  // big for long comes back as the largest or smallest long and fails the range check. At least
  // two ticks are needed for one period.
  if (end == text || *end != '\0' || ticks < 2 || ticks > 1000000) {
    std::fprintf(stderr, "gridbrawl: %s must be a tick count from 2 to 1000000, not \"%s\"\n", kVariable, text);
    return std::nullopt;
  }
  return TickTiming(static_cast<int>(ticks));
}

// Only the outermost tick is timed. One that begins inside another is counted as nested and just
// raises the depth, which its own TickEnds lowers again, so the calls must come in pairs.
void TickTiming::TickBegins(Clock::time_point now, const Round& round) {
  if (depth_++ > 0) {
    ++nested_;
    return;
  }
  // Decided once for the outermost tick and kept until it ends: when the wanted number is reached,
  // later ends must not overwrite the last recorded one.
  recording_ = static_cast<int>(ticks_.size()) < wanted_;
  if (recording_) ticks_.push_back({now, now, round});
}

void TickTiming::TickBegins(Clock::time_point now) { TickBegins(now, Round{}); }

void TickTiming::TickEnds(Clock::time_point now) {
  // Tested before the depth goes down: 1 here means the outermost tick is ending.
  if (depth_ == 1 && recording_) ticks_.back().ends = now;
  if (depth_ > 0) --depth_;
  // Taken at the end of the first outermost tick, as the age of the process at that moment.
  if (!firstTickEnded_ && depth_ == 0) {
    firstTickEnded_ = true;
    firstFrame_ = ProcessAge();
  }
}

TickTiming::Figures TickTiming::Compute() const {
  Figures f;
  f.ticks = static_cast<int>(ticks_.size());
  f.nestedTicks = nested_;
  if (firstFrame_) f.firstFrameMs = firstFrame_->count();
  // A period needs two ticks; with fewer, only the counts and the first frame are filled in.
  if (ticks_.size() < 2) return f;
  std::vector<double> deviations;
  for (std::size_t i = 1; i < ticks_.size(); ++i) {
    const double period = Duration(ticks_[i].begins - ticks_[i - 1].begins).count();
    deviations.push_back(std::abs(period - kPeriodMs));
    // An early tick adds to the deviations but is never late.
    if (period > kLateMs) ++f.lateTicks;
  }
  // The periods add up to the span from first to last begin: 5 ticks over 100 ms make 4 periods of
  // 25 ms.
  f.meanPeriodMs =
      Duration(ticks_.back().begins - ticks_.front().begins).count() / static_cast<double>(ticks_.size() - 1);
  f.p99DeviationMs = SpreadOf(deviations).p99Ms;
  ComputePhases(f);
  return f;
}

// Splits the time from tick i's due time to its begin among the phases. With due at 100 ms, the
// wait from 103 to 104 and the tick at 106, busy is 3, woken 1 and events 2.
std::array<double, TickTiming::kPhases> TickTiming::Delays(std::size_t i) const {
  std::array<double, kPhases> delay{};
  const Timed& t = ticks_[i];
  // A due time of zero marks a tick without round times, and the first tick has none before it to
  // blame; both get no delays.
  if (t.round.due == Clock::time_point{} || i == 0) return delay;
  const auto ms = [](Clock::duration d) { return std::max(Duration(d).count(), 0.0); };
  // Busy past the due time: what ran from the tick before to the wait, longest first.
  const double busy = ms(t.round.waitBegan - t.round.due);
  const double before[] = {Duration(ticks_[i - 1].ends - ticks_[i - 1].begins).count(), t.round.painting.count(),
                           t.round.presenting.count()};
  const auto longest = std::max_element(std::begin(before), std::end(before)) - std::begin(before);
  // Relies on painting and presenting following kTick in the enum, in the order of the array
  // above. The whole busy time goes to the longest of the three, and a tie to the earliest.
  delay[static_cast<std::size_t>(kTick + longest)] = busy;
  // Counted from the later of the two times, so that busy time is not charged again as waking
  // late.
  delay[kWoken] = ms(t.round.waitEnded - std::max(t.round.due, t.round.waitBegan));
  delay[kEvents] = ms(t.begins - t.round.waitEnded);
  return delay;
}

// The spreads of the tick, painting and presenting are of their full lengths, on time or not; only
// the cause of a late tick is judged by the delays.
void TickTiming::ComputePhases(Figures& f) const {
  std::vector<double> lengths[kPhases];
  for (std::size_t i = 1; i < ticks_.size(); ++i) {
    const Timed& t = ticks_[i];
    if (t.round.due == Clock::time_point{}) continue;
    const std::array<double, kPhases> delay = Delays(i);
    lengths[kWoken].push_back(delay[kWoken]);
    lengths[kEvents].push_back(delay[kEvents]);
    lengths[kTick].push_back(Duration(ticks_[i - 1].ends - ticks_[i - 1].begins).count());
    lengths[kPainting].push_back(t.round.painting.count());
    lengths[kPresenting].push_back(t.round.presenting.count());
    if (Duration(t.begins - ticks_[i - 1].begins).count() > kLateMs) {
      // Each late tick is put down to one cause, its largest delay. Those without round times were
      // skipped above, so the causes can add up to less than lateTicks.
      ++f.lateBy[std::max_element(delay.begin(), delay.end()) - delay.begin()];
    }
  }
  for (int p = 0; p < kPhases; ++p) f.phases[p] = SpreadOf(lengths[p]);
}

std::string TickTiming::Format(const Figures& f) {
  char line[256];
  std::snprintf(line, sizeof line,
                "tick timing: %d ticks, mean period %.3f ms, 99th percentile deviation from 25 ms %.3f ms, "
                "late ticks %d (period over %.0f ms), nested ticks %d, first frame %.0f ms after start",
                f.ticks, f.meanPeriodMs, f.p99DeviationMs, f.lateTicks, kLateMs, f.nestedTicks, f.firstFrameMs);
  std::string text = line;
  static constexpr const char* kNames[kPhases] = {"woken after the due time", "events before the tick",
                                                  "the tick before with its frames", "painting", "presenting"};
  text += "\ntick phases (median / 99th percentile / worst, ms):";
  for (int p = 0; p < kPhases; ++p) {
    std::snprintf(line, sizeof line, "%s %s %.3f / %.3f / %.3f", p == 0 ? "" : ",", kNames[p], f.phases[p].medianMs,
                  f.phases[p].p99Ms, f.phases[p].worstMs);
    text += line;
  }
  text += "; late ticks by cause:";
  for (int p = 0; p < kPhases; ++p) {
    std::snprintf(line, sizeof line, "%s %s %d", p == 0 ? "" : ",", kNames[p], f.lateBy[p]);
    text += line;
  }
  return text;
}

// Field 22 of /proc/self/stat is the start time in clock ticks since boot, the clock CLOCK_BOOTTIME
// counts too.
std::optional<TickTiming::Duration> TickTiming::ProcessAge() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field is the program's name in brackets and may itself hold spaces or brackets, so
  // the fields are counted from the last closing one; the third starts two characters after it.
  const std::size_t afterName = text.rfind(')');
  if (afterName == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(afterName + 2));
  std::string field;
  // Fields from the third on; the start time is the 22nd.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i != 22) continue;
    // At 100 clock ticks a second, a field of 12345 is 123.45 s after boot, so the age is no finer
    // than 10 ms.
    const double startSeconds = std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return Duration((nowSeconds - startSeconds) * 1000.0);
  }
  return std::nullopt;
}
