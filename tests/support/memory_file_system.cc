/*
 * Simulates a disk in maps keyed by absolute, normalised path: contents, file numbers and a set of
 * directories. Paths are resolved against current_directory before a lookup, so the sets and maps
 * a test fills to inject failures need keys in that same form. Writers either change a stored
 * string directly or collect new content that Commit installs at Close; Replace ends in Commit
 * too, so both meet the same injected refusals. The write budget is shared by all sinks.
 */
#include "support/memory_file_system.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace support {

namespace {

// Expects a normalised path: "/a/b" gives "/a", and both "/a" and "/" give "/".
std::string Parent(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// Owns a copy of the content, so an open reader keeps seeing the file as it was when opened,
// whatever is written or removed later.
class StringSource : public os::ByteSource {
 public:
  StringSource(std::string content, os::FileId id) : content_(std::move(content)), id_(id) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // At the end of the content this is 0, which tells the caller that nothing is left.
    std::size_t count = std::min(size, content_.size() - position_);
    std::memcpy(buffer, content_.data() + position_, count);
    position_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }
  std::optional<os::FileId> Identity() override { return id_; }

 private:
  std::string content_;
  os::FileId id_;
  std::size_t position_ = 0;
};

// Files and directories apart: a file's identity is its number.
constexpr std::uint64_t kFileDevice = 1;
constexpr std::uint64_t kDirectoryDevice = 2;

// Writes straight into the string it is given, so the bytes are visible before Close. A null
// target marks the sink as closed, and further calls get EBADF.
class StringSink : public os::ByteSink {
 public:
  StringSink(std::string& target, std::uint64_t& budget) : target_(&target), budget_(&budget) {}
  int Write(const char* data, std::size_t size) override {
    if (target_ == nullptr) return EBADF;
    // Acts like a disk that fills up in the middle of a write: with 3 bytes left, a write of 5
    // stores the first 3, sets the budget to 0 and returns ENOSPC.
    if (size > *budget_) {
      target_->append(data, *budget_);
      *budget_ = 0;
      return ENOSPC;
    }
    *budget_ -= size;
    target_->append(data, size);
    return 0;
  }
  int Sync() override { return target_ == nullptr ? EBADF : 0; }
  int Close() override {
    if (target_ == nullptr) return EBADF;
    target_ = nullptr;
    return 0;
  }

 private:
  std::string* target_;
  std::uint64_t* budget_;
};

// Collects the new content; Close hands it over, Drop throws it away.
class ReplacementSink : public os::ByteSink {
 public:
  ReplacementSink(std::function<int(std::string)> commit, std::uint64_t& budget)
      : commit_(std::move(commit)), sink_(content_, budget) {}
  int Write(const char* data, std::size_t size) override { return sink_.Write(data, size); }
  int Sync() override { return sink_.Sync(); }
  // Commits whatever was collected, even after a Write that failed; a caller that wants the old
  // file kept must call Drop instead. A second Close gets EBADF from the inner sink.
  int Close() override {
    int error = sink_.Close();
    if (error != 0 || !commit_) return error;
    auto commit = std::move(commit_);
    // A moved-from std::function has no specified state, so it is cleared by hand; the commit can
    // then run only once.
    commit_ = nullptr;
    return commit(std::move(content_));
  }
  // Closing the inner sink makes later writes fail, and a later Close returns EBADF without
  // committing.
  void Drop() override {
    sink_.Close();
    commit_ = nullptr;
  }

 private:
  std::function<int(std::string)> commit_;
  std::string content_;
  StringSink sink_;
};

}  // namespace

// Works on the text alone. "/a//b/./../c" becomes "/a/c": empty and "." parts are skipped and ".."
// removes "b". A ".." at the root is ignored, and an empty path gives "/".
std::string NormalisedPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = next + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

MemoryFileSystem::MemoryFileSystem() { directories_.insert("/"); }

std::string MemoryFileSystem::Absolute(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return NormalisedPath(path);
  return NormalisedPath(current_directory + "/" + path);
}

void MemoryFileSystem::AddDirectory(const std::string& path) {
  std::string abs = Absolute(path);
  // Adds the missing ancestors as well; the walk ends at "/", which the constructor put in.
  while (abs != "/") {
    directories_.insert(abs);
    abs = Parent(abs);
  }
}

void MemoryFileSystem::MoveDirectory(const std::string& from, const std::string& to) {
  const std::string old_root = Absolute(from);
  const std::string new_root = Absolute(to);
  auto moved = [&](const std::string& path) { return new_root + path.substr(old_root.size()); };
  auto inside = [&](const std::string& path) {
    // The added slash keeps siblings out: moving "/a" takes "/a/x" along but leaves "/ab" alone.
    return path == old_root || path.starts_with(old_root + "/");
  };
  std::map<std::string, std::string> files;
  // Map keys cannot be changed in place, so a new map is built and the contents are moved over.
  for (auto& [path, content] : files_)
    files[inside(path) ? moved(path) : path] = std::move(content);
  files_ = std::move(files);
  std::set<std::string> directories;
  for (const std::string& path : directories_)
    directories.insert(inside(path) ? moved(path) : path);
  directories_ = std::move(directories);
}

void MemoryFileSystem::AddFile(const std::string& path, const std::string& content) {
  std::string abs = Absolute(path);
  AddDirectory(Parent(abs));
  // An existing file keeps its number, as if rewritten in place; only a new path gets a fresh one.
  if (files_.contains(abs)) {
    files_[abs] = content;
  } else {
    CreateFile(abs, content);
  }
}

// Gives a new number even when the path exists, so the file then counts as a different one to
// anybody who compares identities.
void MemoryFileSystem::CreateFile(const std::string& abs, std::string content) {
  files_[abs] = std::move(content);
  inodes_[abs] = next_inode_++;
}

// Points into the stored map, without a copy; null when there is no such file.
const std::string* MemoryFileSystem::Content(const std::string& path) const {
  auto it = files_.find(Absolute(path));
  return it == files_.end() ? nullptr : &it->second;
}

bool MemoryFileSystem::Exists(const std::string& path) const {
  std::string abs = Absolute(path);
  return files_.contains(abs) || directories_.contains(abs);
}

std::unique_ptr<os::ByteSource> MemoryFileSystem::OpenForReading(const std::string& path,
                                                                 int& error) {
  std::string abs = Absolute(path);
  // Tested first, so a denied path gives EACCES whether or not it exists.
  if (denied.contains(abs)) {
    error = EACCES;
    return nullptr;
  }
  if (directories_.contains(abs)) {
    error = EISDIR;
    return nullptr;
  }
  auto it = files_.find(abs);
  if (it == files_.end()) {
    error = ENOENT;
    return nullptr;
  }
  error = 0;
  return std::make_unique<StringSource>(it->second, os::FileId{kFileDevice, inodes_[abs]});
}

std::unique_ptr<os::ByteSink> MemoryFileSystem::OpenForWriting(const std::string& path,
                                                               os::WriteMode mode, int& error) {
  std::string abs = Absolute(path);
  if (denied.contains(abs)) {
    error = EACCES;
    return nullptr;
  }
  if (directories_.contains(abs)) {
    error = EISDIR;
    return nullptr;
  }
  // Unlike AddFile, opening does not create missing directories.
  if (!directories_.contains(Parent(abs))) {
    error = ENOENT;
    return nullptr;
  }
  // Nothing on the disk changes until Close, so readers find the old content in the meantime and a
  // dropped sink leaves no trace.
  if (mode == os::WriteMode::kReplace) {
    error = 0;
    return std::make_unique<ReplacementSink>(
        [this, abs](std::string content) { return Commit(abs, std::move(content)); }, write_budget);
  }
  // kCreateFresh takes a new number even over an existing file; the other modes keep the file's
  // number and create it only when it is missing.
  if (mode == os::WriteMode::kCreateFresh || !files_.contains(abs)) CreateFile(abs, {});
  std::string& content = files_[abs];
  if (mode != os::WriteMode::kAppend) content.clear();
  error = 0;
  return std::make_unique<StringSink>(content, write_budget);
}

int MemoryFileSystem::Remove(const std::string& path) {
  inodes_.erase(Absolute(path));
  return files_.erase(Absolute(path)) > 0 ? 0 : ENOENT;
}

// Both refusals come before any change, so the old target survives them. On success the target
// counts as a new file.
int MemoryFileSystem::Commit(const std::string& abs, std::string content) {
  if (foreign_owner.contains(abs)) return os::kOwnerNotKept;
  if (auto refused = refused_renames.find(abs); refused != refused_renames.end()) {
    return refused->second;
  }
  CreateFile(abs, std::move(content));
  return 0;
}

int MemoryFileSystem::Replace(const std::string& from, const std::string& to,
                              const std::optional<os::FileId>& read_from) {
  const std::string abs_from = Absolute(from);
  const std::string abs_to = Absolute(to);
  auto it = files_.find(abs_from);
  if (it == files_.end()) return ENOENT;
  std::string content = std::move(it->second);
  const std::uint64_t inode = inodes_[abs_from];
  // The source is taken off the disk before the checks below, so it is gone even when they refuse
  // the replacement.
  files_.erase(it);
  inodes_.erase(abs_from);
  // `read_from` is the identity the caller expects at the target. A target with another number, or
  // none at all, is reported as swapped; without `read_from` the test is skipped.
  if (read_from && Identity(abs_to) != read_from) return os::kFileSwapped;
  const int error = Commit(abs_to, std::move(content));
  // A rename carries the file's number along, so the source's number overrides the fresh one from
  // Commit.
  if (error == 0) inodes_[abs_to] = inode;
  return error;
}

int MemoryFileSystem::CheckReplace(const std::string& from, const std::string& to) {
  if (!files_.contains(Absolute(from))) return ENOENT;
  const std::string abs = Absolute(to);
  if (foreign_owner.contains(abs)) return os::kOwnerNotKept;
  auto refused = refused_renames.find(abs);
  // Of the injected rename errors only EPERM is foretold here; others show up when Replace itself
  // is called.
  return refused != refused_renames.end() && refused->second == EPERM ? EPERM : 0;
}

std::string MemoryFileSystem::OwnerOf(const std::string& path) {
  return foreign_owner.contains(Absolute(path)) ? "bbs:bbs" : "root:root";
}

std::optional<std::uint64_t> MemoryFileSystem::FileSize(const std::string& path) {
  const std::string* content = Content(path);
  if (content == nullptr) return std::nullopt;
  return content->size();
}

bool MemoryFileSystem::IsDirectory(const std::string& path) {
  return directories_.contains(Absolute(path));
}

bool MemoryFileSystem::IsRegularFile(const std::string& path) {
  return files_.contains(Absolute(path));
}

// Lists direct children only, files before directories and each group in path order.
std::vector<std::string> MemoryFileSystem::ListDirectory(const std::string& path) {
  std::string abs = Absolute(path);
  std::vector<std::string> names;
  for (const auto& [name, content] : files_) {
    if (Parent(name) == abs) names.push_back(name.substr(name.find_last_of('/') + 1));
  }
  for (const std::string& name : directories_) {
    // "/" is its own parent here and would otherwise be listed inside itself.
    if (name != "/" && Parent(name) == abs)
      names.push_back(name.substr(name.find_last_of('/') + 1));
  }
  return names;
}

// Separate from the write budget: the sinks do not lower this figure.
std::optional<std::uint64_t> MemoryFileSystem::FreeSpace(const std::string& path) {
  if (!IsDirectory(path)) return std::nullopt;
  return free_space;
}

std::string MemoryFileSystem::CurrentDirectory() { return current_directory; }

int MemoryFileSystem::ChangeDirectory(const std::string& path) {
  // Absolute would turn an empty path into the current directory and the change would succeed, so
  // it is refused first.
  if (path.empty()) return ENOENT;
  const std::string abs = Absolute(path);
  if (IsDirectory(abs)) {
    current_directory = abs;
    return 0;
  }
  return files_.contains(abs) ? ENOTDIR : ENOENT;
}

std::optional<std::string> MemoryFileSystem::FullPath(const std::string& path) {
  if (!Exists(path)) return std::nullopt;
  return Absolute(path);
}

std::optional<os::FileId> MemoryFileSystem::Identity(const std::string& path) {
  const std::string abs = Absolute(path);
  auto inode = inodes_.find(abs);
  if (inode != inodes_.end()) return os::FileId{kFileDevice, inode->second};
  if (!directories_.contains(abs)) return std::nullopt;
  // Directories have no stored number, so a hash of the path serves. The separate device keeps it
  // from matching a file with the same number.
  return os::FileId{kDirectoryDevice, std::hash<std::string>{}(abs)};
}

namespace {

// The lock lasts as long as this object. It refers to the file system's own set, so the file
// system must outlive it.
class MemoryLock : public os::FileLock {
 public:
  MemoryLock(std::set<std::string>& locked, std::string path)
      : locked_(locked), path_(std::move(path)) {}
  ~MemoryLock() override { locked_.erase(path_); }

 private:
  std::set<std::string>& locked_;
  std::string path_;
};

}  // namespace

std::unique_ptr<os::FileLock> MemoryFileSystem::TryLockDirectory(const std::string& path,
                                                                 int& error) {
  std::string abs = Absolute(path);
  if (!IsDirectory(abs)) {
    error = ENOENT;
    return nullptr;
  }
  // The insertion is both test and claim: it fails when the path is already held, and the caller
  // gets EWOULDBLOCK at once instead of waiting.
  if (!locked.insert(abs).second) {
    error = EWOULDBLOCK;
    return nullptr;
  }
  error = 0;
  return std::make_unique<MemoryLock>(locked, abs);
}

}  // namespace support
