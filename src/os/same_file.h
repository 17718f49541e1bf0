// Whether two paths name one file, so that a file the programs write is
// never one they read: by device and inode where both exist (hard links,
// symbolic links, other spellings), else by the full host path (a file not
// there yet, or a path whose directory is a link).
#pragma once

#include <optional>
#include <string>

#include "os/file_system.h"

namespace os {

// The full host path that `path` names: links followed as far as the path
// exists, the rest (a file to be created) appended as it is.
std::string CanonicalPath(FileSystem& fs, const std::string& path);

bool NameSameFile(FileSystem& fs, const std::string& a, const std::string& b);

// A path with what NameSameFile compares, each told once however many
// paths it is compared with: its identity, and its canonical path when one
// is first needed.
struct FileKey {
  std::string path;
  std::optional<FileId> id;
  std::optional<std::string> canonical;
};
FileKey FileKeyOf(FileSystem& fs, const std::string& path);
// NameSameFile on two keys; fills in their canonical paths when needed.
bool SameFile(FileSystem& fs, FileKey& a, FileKey& b);

// The running program's own file (where the system shows it), which no
// run may write; nothing on a file system that does not show it.
std::optional<std::string> RunningProgramFile(FileSystem& fs);

}  // namespace os
