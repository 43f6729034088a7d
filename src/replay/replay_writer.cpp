// The replay's file on disk: written beside its place and renamed into it, then appended to a block at
// a time. Each block is one write to the system, with no sync: the tick never waits on the disk, and
// what a killed game had written is still there.
#include "replay/replay_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace replay {
namespace {

bool Fail(std::string& error, const std::string& what) {
  error = what;
  return false;
}

// Where a file is written before it is renamed into its place.
std::string PartPath(const std::string& path) { return path + ".part"; }

std::string FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

// Why no file could be made beside path, errno as open left it.
std::string FolderProblem(const std::string& path, int error) {
  const std::string folder = FolderOf(path);
  std::error_code ec;
  if (error == ENOENT && !std::filesystem::exists(folder, ec)) return "the folder '" + folder + "' does not exist";
  if (error == ENOTDIR) return "'" + folder + "' is not a folder";
  return "no file can be made in the folder '" + folder + "': " + std::strerror(error);
}

// A regular file, or nothing yet: a folder or a device is never replaced.
bool CheckTarget(const std::string& path, const std::string& what, std::string& error) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
  return Fail(error, what + " '" + path + "': " + (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file"));
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A link named as the replay is kept: the file it points to is the one replaced.
std::string LinkedFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : target.string();
}

// The bytes in a new file beside path, renamed into its place; the descriptor, still open, or -1.
int WriteInPlace(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string what = "cannot write the replay";
  if (!CheckTarget(path, what, error)) return -1;
  const std::string file = LinkedFile(path);
  const std::string part = PartPath(file);
  const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail(error, what + " '" + path + "': " + FolderProblem(file, errno));
    return -1;
  }
  if (WriteAll(fd, bytes) && rename(part.c_str(), file.c_str()) == 0) return fd;
  Fail(error, what + " '" + path + "': " + std::strerror(errno));
  close(fd);
  unlink(part.c_str());
  return -1;
}

}  // namespace

bool CheckRecordPath(const std::string& path, std::string& error) {
  const std::string what = "cannot record to";
  if (!CheckTarget(path, what, error)) return false;
  const std::string file = LinkedFile(path);
  const std::string part = PartPath(file);
  const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, what + " '" + path + "': " + FolderProblem(file, errno));
  close(fd);
  unlink(part.c_str());
  return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
  const int fd = WriteInPlace(path, bytes, error);
  if (fd < 0) return false;
  if (close(fd) == 0) return true;
  return Fail(error, "cannot write the replay '" + path + "': " + std::strerror(errno));
}

ReplayWriter::~ReplayWriter() { Close(); }

bool ReplayWriter::Open(const std::string& path, std::string_view header, std::string& error) {
  Close();
  fd_ = WriteInPlace(path, header, error);
  if (fd_ >= 0) path_ = path;
  return fd_ >= 0;
}

bool ReplayWriter::Append(std::string_view block, std::string& error) {
  if (fd_ < 0) return Fail(error, "the replay '" + path_ + "' is not open");
  if (WriteAll(fd_, block)) return true;
  Fail(error, "cannot write the replay '" + path_ + "': " + std::strerror(errno));
  Close();
  return false;
}

bool ReplayWriter::Finish(const std::string& path, std::string_view bytes, std::string& error) {
  Close();
  if (!ReplaceFile(path, bytes, error)) return false;
  if (!path_.empty() && path_ != path) unlink(path_.c_str());
  path_ = path;
  return true;
}

void ReplayWriter::Discard() {
  Close();
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
}

void ReplayWriter::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace replay
