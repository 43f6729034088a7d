// Writing a small file whole, so that a reader sees either the old contents or the new, never half.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes contents to a new file beside path and renames it over path, making the missing folders on the
// way (private to the user, as settings folders are). A symbolic link at path is followed, so the file
// it names is replaced; an existing file keeps its permissions. False, with path and the reason in
// error and nothing changed, when any step fails.
bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error);

}  // namespace platform
