// A temporary file in the same folder, written, flushed to disk and renamed over the old one.
#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Replaces a file in one step: the contents go to a temporary file in the target's own folder, are
// flushed to disk, and a rename puts them under the final name. ReplaceFile drives the steps in
// that order, first following a symbolic link and making missing folders. The helpers hand
// failures on through errno, which Fail turns into text, so no other call may come between a
// failure and its report unless errno is saved first.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kNewFileMode = 0644;

bool Fail(const std::string& path, const char* doing, std::string& error) {
  error = path + ": " + doing + ": " + std::strerror(errno);
  return false;
}

std::string FolderOf(const std::string& path) {
  // "/a.ini" gives "/", "a.ini" gives "." and "/x/a.ini" gives "/x"; the results "/" and "." are
  // their own folders, which is where MakeFolders stops climbing.
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p, each new folder private.
bool MakeFolders(const std::string& folder, std::string& error) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return Fail(folder, "cannot make the folder", error);
  }
  if (folder != FolderOf(folder) && !MakeFolders(FolderOf(folder), error)) return false;
  // Parents exist by now. EEXIST is accepted because another process may have made the folder
  // since the stat above.
  if (mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST) return Fail(folder, "cannot make the folder", error);
  return true;
}

// The file a symbolic link at path leads to; path itself otherwise.
std::string Target(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

bool WriteAll(int fd, std::string_view contents) {
  // write may take only part of the data, so what it took is cut off the front and the rest is
  // tried again; a signal before any byte was written just repeats the call.
  while (!contents.empty()) {
    const ssize_t written = write(fd, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so one is supplied for the message.
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

mode_t ModeFor(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : kNewFileMode;
}

// Removes the half-made file and reports the failure that stopped it.
bool Discard(const std::string& temporary, const std::string& target, const char* doing, int failure,
             std::string& error) {
  // unlink can overwrite errno, which is why the caller passes the original failure in and it is
  // put back before Fail reads it.
  unlink(temporary.c_str());
  errno = failure;
  return Fail(target, doing, error);
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error) {
  const std::string target = Target(path);
  if (!MakeFolders(FolderOf(target), error)) return false;
  std::vector<char> name;
  // mkostemp writes the unique name over the six X's in place, so it needs a writable,
  // null-terminated buffer.
  for (char c : target + ".XXXXXX") name.push_back(c);
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Fail(target, "cannot write beside it", error);
  const std::string temporary = name.data();
  // mkostemp creates the file for its owner alone, so the mode is set explicitly. fsync comes
  // before the rename, so that the final name does not come to stand for data still unwritten.
  bool written = fchmod(fd, ModeFor(target)) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
  int failure = errno;
  // close runs whatever happened before, but its error counts only if the earlier steps succeeded;
  // otherwise the first failure is the one reported.
  if (close(fd) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (!written) return Discard(temporary, target, "cannot write", failure, error);
  if (rename(temporary.c_str(), target.c_str()) != 0) return Discard(temporary, target, "cannot replace", errno, error);
  return true;
}

}  // namespace platform
