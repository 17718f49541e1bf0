/*
 * Applies the directories in order and stops at the first failure, which becomes one message built
 * from the path as it was looked for and the error's text.
 */
#include "os/working_directory.h"

#include <cerrno>

#include "os/host_names.h"

namespace os {

namespace {

bool IsAbsolute(const std::string& path) {
  if (path.empty()) return false;
  if (kHostSeparators.find(path[0]) != std::string_view::npos) return true;
  // With drive letters, "C:name" counts as absolute too, so it is shown unchanged.
  return kHostDriveLetters && path.size() >= 2 && path[1] == ':';
}

// The directory as it was looked for, for the message.
std::string Shown(FileSystem& fs, const std::string& directory) {
  if (directory.empty() || IsAbsolute(directory)) return directory;
  std::string current = fs.CurrentDirectory();
  // At the root the separator is already there: "/" and "nope" give "/nope".
  if (current.empty() || current.back() != '/') current += '/';
  return current + directory;
}

}  // namespace

std::string ChangeToDirectories(FileSystem& fs, const std::vector<std::string>& directories) {
  for (const std::string& directory : directories) {
    // Taken before the change, while the current directory is still the one a relative name starts
    // from.
    const std::string shown = Shown(fs, directory);
    const int error = fs.ChangeDirectory(directory);
    if (error == 0) continue;
    return "cannot change to the directory \"" + shown + "\" named by -C: " + FileErrorText(error) +
           "; nothing was done";
  }
  return {};
}

}  // namespace os
