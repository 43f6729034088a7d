// CPU as a share of one core, over the hold and over the whole run; memory in MB of 2^20 bytes.
#include "load_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lobby_load {
namespace {

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Milliseconds(const std::vector<std::uint32_t>& micros) {
  if (micros.empty()) return "-";
  return Fixed(Percentile(micros, 0.99) / 1000.0, 2);
}

std::string CpuShare(const std::optional<ProcessSample>& from, const std::optional<ProcessSample>& to, double seconds) {
  if (!from || !to || seconds <= 0) return "-";
  return Fixed(100 * (to->cpuSeconds - from->cpuSeconds) / seconds, 0) + " %";
}

std::string Megabytes(const std::optional<ProcessSample>& sample, std::uint64_t ProcessSample::*bytes) {
  if (!sample) return "-";
  return Fixed(static_cast<double>((*sample).*bytes) / (1024.0 * 1024.0), 1);
}

}  // namespace

std::uint32_t Percentile(std::vector<std::uint32_t> samples, double fraction) {
  if (samples.empty()) return 0;
  const double rank = std::ceil(fraction * static_cast<double>(samples.size()));
  const auto at = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(samples.size()))) - 1;
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
  return samples[at];
}

std::string TableHeader() {
  return "| rooms | spectators a room | lobby | rooms held | spectators following | behind p99 ms | messages/s held | "
         "create p99 ms | join p99 ms | create p99 held ms | join p99 held ms | CPU held | CPU run | RSS idle MB | "
         "RSS held MB | RSS peak MB |\n"
         "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
}

std::string TableRow(std::size_t rooms, std::size_t spectators, std::size_t lobby, const LobbyFigures& figures) {
  const double perSecond =
      figures.heldSeconds > 0 ? static_cast<double>(figures.heldMessages) / figures.heldSeconds : 0;
  const std::string behind =
      figures.behindTicks.empty() ? "-" : std::to_string(Percentile(figures.behindTicks, 0.99) * kTickMs);
  return "| " + std::to_string(rooms) + " | " + std::to_string(spectators) + " | " + std::to_string(lobby + 1) + " | " +
         std::to_string(figures.roomsHeld) + " | " + std::to_string(figures.following) + " | " + behind + " | " +
         Fixed(perSecond, 0) + " | " + Milliseconds(figures.createMicros) + " | " +
         Milliseconds(figures.joinMicros) + " | " + Milliseconds(figures.probeCreateMicros) + " | " +
         Milliseconds(figures.probeJoinMicros) + " | " + CpuShare(figures.heldStart, figures.heldEnd, figures.heldSeconds) +
         " | " + CpuShare(figures.idle, figures.end, figures.runSeconds) + " | " +
         Megabytes(figures.idle, &ProcessSample::rssBytes) + " | " +
         Megabytes(figures.heldEnd, &ProcessSample::rssBytes) + " | " +
         Megabytes(figures.end, &ProcessSample::peakBytes) + " |\n";
}

bool AllPaired(const LobbyFigures& figures) {
  return figures.failed == 0 && figures.roomsHeld == figures.roomsAsked && figures.joined == figures.roomsAsked &&
         figures.probesPaired == figures.probesAsked && figures.following == figures.spectatorsAsked;
}

}  // namespace lobby_load
