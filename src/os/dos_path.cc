#include "os/dos_path.h"

#include <algorithm>
#include <vector>

#include "os/environment.h"
#include "os/file_system.h"
#include "os/host_names.h"

namespace os {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The host directory of a drive mapped by DOS_DRIVE_X.
std::optional<std::string> MappedDriveRoot(const Environment& env, char letter) {
  std::string name = "DOS_DRIVE_";
  name += Upper(letter);
  std::optional<std::string> root = env.Get(name);
  if (!root || root->empty()) return std::nullopt;
  return root;
}

// The root of drive X: the mapped one, else, on a host with drive letters,
// the host's own drive of that letter where there is one.
std::optional<std::string> DriveRoot(FileSystem& fs, const Environment& env, char letter) {
  if (std::optional<std::string> root = MappedDriveRoot(env, letter)) return root;
  if (!kHostDriveLetters) return std::nullopt;
  std::string host = std::string(1, Upper(letter)) + ":/";
  if (!fs.IsDirectory(host)) return std::nullopt;
  return host;
}

// The directory above `path`; a host drive's root ("C:/") is kept whole.
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == 0) return "/";
  if (kHostDriveLetters && slash == 2 && path[1] == ':') return path.substr(0, 3);
  return path.substr(0, slash);
}

bool IsInside(const std::string& path, const std::string& root) {
  std::string base = root;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return path == base || (path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
                          (base == "/" || path[base.size()] == '/'));
}

// Of the names that differ from `part` only in case, the first in byte
// order; a large directory is read once, not sorted.
std::optional<std::string> CaseFreeMatch(const std::vector<std::string>& names,
                                         const std::string& part) {
  const std::string* match = nullptr;
  for (const std::string& name : names) {
    if (SameIgnoringCase(name, part) && (match == nullptr || name < *match)) match = &name;
  }
  if (match == nullptr) return std::nullopt;
  return *match;
}

// The root of the mapped drive that holds the working directory.
std::optional<std::string> CurrentDriveRoot(FileSystem& fs, const Environment& env) {
  std::string cwd = fs.CurrentDirectory();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::optional<std::string> root = MappedDriveRoot(env, letter);
    if (!root) continue;
    std::string full = fs.FullPath(*root).value_or(*root);
    if (IsInside(cwd, full)) return full;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ResolveDosPathOnBase(FileSystem& fs, const std::string& base,
                                                const std::string& path,
                                                const std::string& floor = "/");

std::optional<std::string> ResolveDosPath(FileSystem& fs, const Environment& env,
                                          std::string_view dos_path) {
  // The host would cut the name at a NUL byte and open another file (a
  // bulletin path "CALLER.LOG<NUL>X" would empty the log): no such file.
  if (dos_path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string path(dos_path);
  std::replace(path.begin(), path.end(), '\\', '/');

  std::string base;
  // ".." does not climb above a drive's root, as on DOS.
  std::string floor = "/";
  if (path.size() >= 2 && path[1] == ':' && IsLetter(path[0])) {
    std::optional<std::string> root = DriveRoot(fs, env, path[0]);
    if (!root) return std::nullopt;
    path.erase(0, 2);
    std::string full_root = fs.FullPath(*root).value_or(*root);
    floor = full_root;
    if (!path.empty() && path[0] == '/') {
      base = full_root;
    } else {
      // "C:NAME" is on the drive's current directory: the working directory
      // when it lies on that drive, else its root.
      std::string cwd = fs.CurrentDirectory();
      base = IsInside(cwd, full_root) ? cwd : full_root;
    }
  } else if (!path.empty() && path[0] == '/') {
    base = CurrentDriveRoot(fs, env).value_or("/");
    floor = base;
    // A plain host path still works on a mapped current drive: when the
    // path's directory does not exist under the drive root but does on the
    // host, the host path is meant.
    if (base != "/") {
      std::size_t last = path.find_last_of('/');
      std::string dir = last == 0 ? "/" : path.substr(0, last);
      std::optional<std::string> on_host = ResolveDosPathOnBase(fs, "/", dir);
      std::optional<std::string> on_drive = ResolveDosPathOnBase(fs, base, dir, floor);
      if (!fs.IsDirectory(*on_drive) && fs.IsDirectory(*on_host)) base = floor = "/";
    }
  } else {
    base = fs.CurrentDirectory();
  }

  return ResolveDosPathOnBase(fs, base, path, floor);
}

std::optional<std::string> ResolveDosPathOnBase(FileSystem& fs, const std::string& base,
                                                const std::string& path, const std::string& floor) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    if (next > pos) parts.emplace_back(path.substr(pos, next - pos));
    pos = next + 1;
  }

  std::string current = base.empty() ? "/" : base;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (IsInside(current, floor) && !IsInside(floor, current)) current = ParentOf(current);
      continue;
    }
    std::string exact = JoinPath(current, part);
    if (fs.IsDirectoryOrRegularFile(exact)) {
      current = exact;
      continue;
    }
    std::optional<std::string> match = CaseFreeMatch(fs.ListDirectory(current), part);
    // A listing remembered from earlier in the run (listing_cache.h) may
    // name an entry since removed or renamed: then the folder is listed
    // again, once.
    if (match && !fs.Identity(JoinPath(current, *match))) {
      match = CaseFreeMatch(fs.ListDirectory(current), part);
    }
    current = JoinPath(current, match.value_or(part));
  }
  return current;
}

std::string HostToDosPath(FileSystem& fs, const Environment& env, const std::string& host) {
  std::string best_root;
  char best_letter = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::optional<std::string> root = MappedDriveRoot(env, letter);
    if (!root) continue;
    std::string full = fs.FullPath(*root).value_or(*root);
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    if (IsInside(host, full) && full.size() > best_root.size()) {
      best_root = full;
      best_letter = letter;
    }
  }
  if (best_letter == 0 && kHostDriveLetters && host.size() >= 2 && IsLetter(host[0]) &&
      host[1] == ':' && !MappedDriveRoot(env, host[0])) {
    // On a drive of the host's own, which no DOS_DRIVE_ variable hides.
    best_letter = Upper(host[0]);
    best_root = host.substr(0, 2);
  }
  if (best_letter == 0) return host;
  std::string rest = host.substr(best_root == "/" ? 0 : best_root.size());
  std::replace(rest.begin(), rest.end(), '/', '\\');
  if (rest.empty() || rest[0] != '\\') rest.insert(rest.begin(), '\\');
  return std::string(1, best_letter) + ":" + rest;
}

std::optional<std::uint64_t> DriveFreeSpace(FileSystem& fs, const Environment& env, int drive) {
  if (drive == 0) return fs.FreeSpace(fs.CurrentDirectory());
  if (drive < 1 || drive > 26) return std::nullopt;
  std::optional<std::string> root = DriveRoot(fs, env, static_cast<char>('A' + drive - 1));
  if (!root) return std::nullopt;
  return fs.FreeSpace(*root);
}

std::string DosDirectoryPart(std::string_view dos_path) {
  std::size_t last = dos_path.find_last_of("\\/:");
  if (last == std::string_view::npos) return {};
  return std::string(dos_path.substr(0, last + 1));
}

std::string DosBaseName(std::string_view dos_path) {
  std::size_t last = dos_path.find_last_of("\\/:");
  std::string_view name = last == std::string_view::npos ? dos_path : dos_path.substr(last + 1);
  std::size_t dot = name.find('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

bool HasDirectoryPart(std::string_view dos_path) {
  return dos_path.find_first_of("\\/:") != std::string_view::npos;
}

}  // namespace os
