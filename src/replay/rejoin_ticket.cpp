// One small file a joined address, named after it with only letters, digits, dots and dashes, so no
// address can point the file elsewhere.
#include "replay/rejoin_ticket.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <ctime>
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

RejoinTicket RejoinTicket::Hosting(std::uint16_t port, int maxAgeS) {
  RejoinTicket ticket;
  ticket.name_ = "host-" + std::to_string(port);
  ticket.maxAgeS_ = maxAgeS;
  return ticket;
}

RejoinPass RejoinTicket::LoadPass() const {
  std::string path;
  std::string error;
  if (!TicketPath(name_, path, error)) return {};
  struct stat info {};
  if (maxAgeS_ > 0 && (::stat(path.c_str(), &info) != 0 || std::time(nullptr) - info.st_mtime > maxAgeS_)) return {};
  std::ifstream file(path);
  std::string text;
  long holder = 0;
  if (!(file >> text >> holder) || text.size() != 16) return {};
  // A game still running holds the place: a second one started beside it joins anew, not in its stead.
  if (holder > 0 && (::kill(static_cast<pid_t>(holder), 0) == 0 || errno != ESRCH)) return {};
  RejoinPass pass;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return {};
    pass.token = pass.token << 4 | static_cast<std::uint64_t>(std::stoi(std::string(1, c), nullptr, 16));
  }
  // A joiner's ticket of an earlier game holds no session: it learns it anew from the host.
  unsigned long session = 0;
  if (file >> session && session <= 0xFFFFFFFFul) pass.session = static_cast<std::uint32_t>(session);
  return pass;
}

bool RejoinTicket::Keep(std::uint64_t token, std::string& error, std::uint32_t session) const {
  std::string path;
  if (!TicketPath(name_, path, error)) return false;
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%016llx %ld %lu\n", static_cast<unsigned long long>(token),
                              static_cast<long>(::getpid()), static_cast<unsigned long>(session));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  // The token is the match's secret: the user's alone, also in a file an earlier game left.
  bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 && ::write(fd, text, static_cast<std::size_t>(n)) == n;
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) error = "cannot write '" + path + "'";
  return written;
}

void RejoinTicket::Refresh() const {
  std::string path;
  std::string error;
  if (TicketPath(name_, path, error)) ::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

void RejoinTicket::Remove() const {
  std::string path;
  std::string error;
  if (TicketPath(name_, path, error)) ::unlink(path.c_str());
}

}  // namespace replay
