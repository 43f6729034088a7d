// /proc/PID/stat's utime and stime (its 14th and 15th fields, counted in clock ticks) and
// /proc/PID/status's VmRSS and VmHWM (in kB).
#include "process_sample.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/number_parse.h"

namespace lobby_load {
namespace {

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The kB on a status line such as "VmRSS:\t  9300 kB".
std::optional<std::uint64_t> StatusKilobytes(std::string_view status, std::string_view name) {
  const std::size_t at = status.find(std::string(name) + ":");
  if (at == std::string_view::npos) return std::nullopt;
  std::istringstream line(std::string(status.substr(at + name.size() + 1, status.find('\n', at) - at)));
  std::uint64_t kilobytes = 0;
  if (!(line >> kilobytes)) return std::nullopt;
  return kilobytes;
}

}  // namespace

std::optional<ProcessSample> ReadProcessSample(std::string_view stat, std::string_view status, long ticksPerSecond) {
  // The command's name may hold spaces and parentheses: the fields are counted from its last ')'.
  const std::size_t end = stat.rfind(')');
  if (end == std::string_view::npos || ticksPerSecond <= 0) return std::nullopt;
  std::istringstream fields(std::string(stat.substr(end + 1)));
  std::string field;
  std::uint64_t utime = 0;
  std::uint64_t stime = 0;
  // After the name: state is field 3, utime 14, stime 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if ((number == 14 || number == 15) && !ParseUnsigned64(field, number == 14 ? utime : stime)) return std::nullopt;
    if (number == 15) {
      const std::optional<std::uint64_t> rss = StatusKilobytes(status, "VmRSS");
      const std::optional<std::uint64_t> peak = StatusKilobytes(status, "VmHWM");
      if (!rss || !peak) return std::nullopt;
      return ProcessSample{static_cast<double>(utime + stime) / static_cast<double>(ticksPerSecond), *rss * 1024,
                           *peak * 1024};
    }
  }
  return std::nullopt;
}

std::optional<ProcessSample> SampleProcess(int pid) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/";
  const std::optional<std::string> stat = ReadText(folder + "stat");
  const std::optional<std::string> status = ReadText(folder + "status");
  if (!stat || !status) return std::nullopt;
  return ReadProcessSample(*stat, *status, sysconf(_SC_CLK_TCK));
}

}  // namespace lobby_load
