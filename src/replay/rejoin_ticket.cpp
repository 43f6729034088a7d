// One small file a joined address, named after it with only letters, digits, dots and dashes, so no
// address can point the file elsewhere.
#include "replay/rejoin_ticket.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>

#include "replay/replay_folder.h"

namespace replay {
namespace {

constexpr const char* kFolder = "rejoin";

bool TicketPath(const std::string& name, std::string& path, std::string& error) {
  std::string folder;
  if (!MakeStateFolder(kFolder, "rejoining", folder, error)) return false;
  path = folder + "/" + name;
  return true;
}

}  // namespace

std::uint64_t NewRejoinToken() {
  std::random_device device;
  std::uint64_t token = 0;
  while (token == 0) token = (std::uint64_t{device()} << 32) ^ device();
  return token;
}

RejoinTicket::RejoinTicket(const std::string& address) : name_("join-") {
  for (char c : address) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
    name_ += plain ? c : '_';
  }
}

std::uint64_t RejoinTicket::Load() const {
  std::string path;
  std::string error;
  if (!TicketPath(name_, path, error)) return 0;
  std::ifstream file(path);
  std::string text;
  long holder = 0;
  if (!(file >> text >> holder) || text.size() != 16) return 0;
  // A game still running holds the place: a second one started beside it joins anew, not in its stead.
  if (holder > 0 && (::kill(static_cast<pid_t>(holder), 0) == 0 || errno != ESRCH)) return 0;
  std::uint64_t token = 0;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return 0;
    token = token << 4 | static_cast<std::uint64_t>(std::stoi(std::string(1, c), nullptr, 16));
  }
  return token;
}

bool RejoinTicket::Keep(std::uint64_t token, std::string& error) const {
  std::string path;
  if (!TicketPath(name_, path, error)) return false;
  char text[48];
  const int n = std::snprintf(text, sizeof text, "%016llx %ld\n", static_cast<unsigned long long>(token),
                              static_cast<long>(::getpid()));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  // The token is the match's secret: the user's alone, also in a file an earlier game left.
  bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 && ::write(fd, text, static_cast<std::size_t>(n)) == n;
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) error = "cannot write '" + path + "'";
  return written;
}

void RejoinTicket::Remove() const {
  std::string path;
  std::string error;
  if (TicketPath(name_, path, error)) ::unlink(path.c_str());
}

}  // namespace replay
