// Whole-file reads with open, fstat and read, so the file checked is the file read.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

bool Fail(const std::string& path, const std::string& why, std::vector<std::uint8_t>& bytes, std::string& error) {
  bytes.clear();
  error = path + ": " + why;
  return false;
}

std::string SystemError(const char* doing) { return std::string(doing) + ": " + std::strerror(errno); }

std::string TooLarge(std::size_t maxBytes) { return "too large (more than " + std::to_string(maxBytes) + " bytes)"; }

// Why a file of this kind and size is not read; empty when it is.
std::string Refusal(const struct stat& info, std::size_t maxBytes) {
  if (S_ISDIR(info.st_mode)) return "a folder, not a file";
  if (!S_ISREG(info.st_mode)) return "not a regular file (a FIFO, socket or device is never read)";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
  return {};
}

// Reads to the end, or until past maxBytes when the file grew since it was looked at.
bool ReadAll(int fd, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
  std::uint8_t buffer[64 * 1024];
  while (bytes.size() <= maxBytes) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return true;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                     std::string& error) {
  bytes.clear();
  struct stat info {};
  // Looked at before it is opened: opening some devices already does something.
  if (stat(path.c_str(), &info) != 0) return Fail(path, SystemError("cannot open"), bytes, error);
  std::string refusal = Refusal(info, maxBytes);
  if (!refusal.empty()) return Fail(path, refusal, bytes, error);

  // O_NONBLOCK: a FIFO put in its place since the stat opens without waiting for a writer, and
  // fstat then tells what was opened.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return Fail(path, SystemError("cannot open"), bytes, error);
  if (fstat(file.Get(), &info) != 0) return Fail(path, SystemError("cannot read"), bytes, error);
  refusal = Refusal(info, maxBytes);
  if (!refusal.empty()) return Fail(path, refusal, bytes, error);

  bytes.reserve(static_cast<std::size_t>(info.st_size));
  if (!ReadAll(file.Get(), maxBytes, bytes)) return Fail(path, SystemError("read failed"), bytes, error);
  if (bytes.size() > maxBytes) return Fail(path, TooLarge(maxBytes), bytes, error);
  return true;
}

}  // namespace platform
