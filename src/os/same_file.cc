/*
 * Compares files by identity when both have one, else by canonical path. That path comes from
 * resolving the longest leading part FullPath accepts and putting the remaining names back on.
 */
#include "os/same_file.h"

#include <optional>

namespace os {

std::string CanonicalPath(FileSystem& fs, const std::string& path) {
  if (std::optional<std::string> full = fs.FullPath(path)) return *full;
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    // The added slash guarantees that the next call can split the path, so the recursion ends.
    return CanonicalPath(fs, fs.CurrentDirectory() + "/" + path);
  }
  if (slash == 0) return path;
  std::string parent = CanonicalPath(fs, path.substr(0, slash));
  // A parent such as "/link" may resolve to "/"; a second slash would make "//new" differ from
  // "/new".
  if (parent.empty() || parent.back() != '/') parent += '/';
  return parent + path.substr(slash + 1);
}

bool NameSameFile(FileSystem& fs, const std::string& a, const std::string& b) {
  std::optional<FileId> id_a = fs.Identity(a);
  std::optional<FileId> id_b = fs.Identity(b);
  if (id_a && id_b) return *id_a == *id_b;
  return CanonicalPath(fs, a) == CanonicalPath(fs, b);
}

FileKey FileKeyOf(FileSystem& fs, const std::string& path) {
  return {path, fs.Identity(path), std::nullopt};
}

bool SameFile(FileSystem& fs, FileKey& a, FileKey& b) {
  if (a.id && b.id) return *a.id == *b.id;
  if (!a.canonical) a.canonical = CanonicalPath(fs, a.path);
  if (!b.canonical) b.canonical = CanonicalPath(fs, b.path);
  return *a.canonical == *b.canonical;
}

std::optional<std::string> RunningProgramFile(FileSystem& fs) {
  return fs.FullPath("/proc/self/exe");
}

}  // namespace os
