/*
 * Lets a program write, remove and replace files without changing the disk below: the results live
 * in an in-memory layer, and the disk is only asked. Paths are first made canonical, then looked
 * up in the layer, where no entry means the disk decides, a null entry means the file was removed,
 * and anything else is the file's content. Contents are shared strings, so open sources and sinks
 * work on the same bytes as the layer. A list of touched paths, in order of first change, supports
 * listings and the identities of new files.
 */
#include "os/overlay_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <utility>

#include "os/host_names.h"

namespace os {

namespace {

using Content = std::shared_ptr<std::string>;

// Reads a shared content from its start; what is appended later is read
// too, as from an open file.
class LayerSource : public ByteSource {
 public:
  explicit LayerSource(Content content) : content_(std::move(content)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // Must come before the subtraction below: a truncating open can empty the shared string under
    // a reader. At position 8 of a file now 0 bytes long, 0 - 8 would wrap to a huge count; this
    // returns the end instead.
    if (position_ >= content_->size()) return 0;
    const std::size_t count = std::min(size, content_->size() - position_);
    std::memcpy(buffer, content_->data() + position_, count);
    position_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  Content content_;
  std::size_t position_ = 0;
};

// Appends to a shared content, which readers see at once.
class LayerSink : public ByteSink {
 public:
  explicit LayerSink(Content content) : content_(std::move(content)) {}
  int Write(const char* data, std::size_t size) override {
    // A null content marks a closed sink. Closing only lets go of the share; the bytes are already
    // in the layer, so the inherited Drop, which calls Close, keeps them.
    if (!content_) return EBADF;
    content_->append(data, size);
    return 0;
  }
  int Sync() override { return content_ ? 0 : EBADF; }
  int Close() override {
    if (!content_) return EBADF;
    content_.reset();
    return 0;
  }

 private:
  Content content_;
};

// Collects a file written whole; Close puts it in place, Drop forgets it.
class LayerReplacement : public ByteSink {
 public:
  explicit LayerReplacement(std::function<void(Content)> commit)
      : commit_(std::move(commit)), content_(std::make_shared<std::string>()) {}
  int Write(const char* data, std::size_t size) override {
    if (!commit_) return EBADF;
    content_->append(data, size);
    return 0;
  }
  int Sync() override { return commit_ ? 0 : EBADF; }
  int Close() override {
    if (!commit_) return EBADF;
    // The callback doubles as the open flag. It is set to null explicitly, since a moved-from
    // std::function has no specified state, and later calls then give EBADF before touching the
    // content moved away here.
    auto commit = std::move(commit_);
    commit_ = nullptr;
    commit(std::move(content_));
    return 0;
  }
  void Drop() override { commit_ = nullptr; }

 private:
  std::function<void(Content)> commit_;
  Content content_;
};

std::size_t LastSeparator(const std::string& path) { return path.find_last_of(kHostSeparators); }

// The directory part of a path ("." for a bare name, the root for "/x").
std::string DirectoryOf(const std::string& path) {
  const std::size_t at = LastSeparator(path);
  if (at == std::string::npos) return ".";
  return at == 0 ? path.substr(0, 1) : path.substr(0, at);
}

std::string NameOf(const std::string& path) {
  const std::size_t at = LastSeparator(path);
  return at == std::string::npos ? path : path.substr(at + 1);
}

// Adds no second separator after a root: "/" and "x" give "/x", while "/srv" and "x" give
// "/srv/x".
std::string Joined(const std::string& dir, const std::string& name) {
  if (!dir.empty() && kHostSeparators.find(dir.back()) != std::string_view::npos) {
    return dir + name;
  }
  return dir + "/" + name;
}

}  // namespace

// Gives the key used in the layer, so that links and relative names of one file meet in one entry.
// A file the disk lacks is named through its resolved directory: "new.txt" with working directory
// /srv becomes "/srv/new.txt". When the directory is missing too, the path is used as given.
std::string OverlayFileSystem::CanonicalPath(const std::string& path) {
  if (std::optional<std::string> full = below_.FullPath(path)) return *full;
  const std::string dir = DirectoryOf(path);
  if (std::optional<std::string> full_dir = below_.FullPath(dir)) {
    return Joined(*full_dir, NameOf(path));
  }
  return path;
}

// Returns a copy of the content; an untouched path and a removed one both give nothing.
std::optional<std::string> OverlayFileSystem::LayerContent(const std::string& canonical) const {
  const Content* entry = Entry(canonical);
  if (entry == nullptr || !*entry) return std::nullopt;
  return **entry;
}

const OverlayFileSystem::Content* OverlayFileSystem::Entry(const std::string& canonical) const {
  auto it = layer_.find(canonical);
  return it == layer_.end() ? nullptr : &it->second;
}

void OverlayFileSystem::Set(const std::string& canonical, Content content) {
  // Only the first change of a path is recorded. A removal leaves a null entry behind, so a file
  // removed and made again keeps its one place in the list, on which Identity relies.
  if (layer_.find(canonical) == layer_.end()) touched_.push_back(canonical);
  layer_[canonical] = std::move(content);
}

// Returns a layer file's own shared string, not a copy, so appending to it changes the file; a
// disk file is read into a new string. On failure the result is null with the reason in `error`,
// and a partly read content is thrown away: a Read of -5 gives error 5.
OverlayFileSystem::Content OverlayFileSystem::ReadWhole(const std::string& path, int& error) {
  if (const Content* entry = Entry(CanonicalPath(path))) {
    Content content = *entry;
    if (!content) error = ENOENT;
    return content;
  }
  std::unique_ptr<ByteSource> source = below_.OpenForReading(path, error);
  if (!source) return nullptr;
  auto content = std::make_shared<std::string>();
  char buffer[1 << 14];
  for (;;) {
    const std::ptrdiff_t count = source->Read(buffer, sizeof buffer);
    if (count < 0) {
      error = static_cast<int>(-count);
      return nullptr;
    }
    if (count == 0) return content;
    content->append(buffer, static_cast<std::size_t>(count));
  }
}

std::unique_ptr<ByteSource> OverlayFileSystem::OpenForReading(const std::string& path, int& error) {
  if (const Content* entry = Entry(CanonicalPath(path))) {
    if (*entry) return std::make_unique<LayerSource>(*entry);
    error = ENOENT;
    return nullptr;
  }
  return below_.OpenForReading(path, error);
}

std::unique_ptr<ByteSink> OverlayFileSystem::OpenForWriting(const std::string& path, WriteMode mode,
                                                            int& error) {
  const std::string canonical = CanonicalPath(path);
  const Content* entry = Entry(canonical);
  // What the disk would refuse before a byte is written: a directory, a
  // FIFO or device, a directory on the way that is missing or a file.
  if (entry == nullptr && below_.FullPath(path) && !below_.IsRegularFile(path)) {
    error = below_.IsDirectory(path) ? EISDIR : kNotRegularFile;
    return nullptr;
  }
  // Directories are looked for on the disk alone, as the layer holds only files. A parent that is
  // a regular file, even one made in the layer, gives ENOTDIR, and any other gives ENOENT.
  if (!below_.IsDirectory(DirectoryOf(path))) {
    error = IsRegularFile(DirectoryOf(path)) ? ENOTDIR : ENOENT;
    return nullptr;
  }
  switch (mode) {
    case WriteMode::kReplace:
      // Nothing enters the layer until Close runs this callback, so readers see the old file
      // meanwhile. It captures `this`: the file system must still exist when the sink is closed.
      return std::make_unique<LayerReplacement>(
          [this, canonical](Content content) { Set(canonical, std::move(content)); });
    case WriteMode::kAppend: {
      Content content;
      if (IsRegularFile(path)) {
        // Brings a disk file into the layer whole, so the sink appends after its old bytes. For a
        // file already there this is the same string, and its open readers see the additions.
        content = ReadWhole(path, error);
        if (!content) return nullptr;
      } else {
        content = std::make_shared<std::string>();
      }
      Set(canonical, content);
      return std::make_unique<LayerSink>(content);
    }
    case WriteMode::kTruncate:
      if (entry != nullptr && *entry) {
        // The same file emptied: its readers see that.
        (*entry)->clear();
        return std::make_unique<LayerSink>(*entry);
      }
      break;
    case WriteMode::kCreateFresh:
      break;
  }
  // A new string rather than the old one emptied: sources opened on a former layer content keep
  // reading that. A disk file of this name is hidden without being read.
  auto content = std::make_shared<std::string>();
  Set(canonical, content);
  return std::make_unique<LayerSink>(content);
}

int OverlayFileSystem::Remove(const std::string& path) {
  const std::string canonical = CanonicalPath(path);
  if (const Content* entry = Entry(canonical)) {
    if (!*entry) return ENOENT;
  } else if (!below_.FullPath(path)) {
    return ENOENT;
  } else if (below_.IsDirectory(path)) {
    return EISDIR;
  }
  // The null entry hides the disk's file, which itself stays. A second removal finds that entry
  // and gives ENOENT.
  Set(canonical, nullptr);
  return 0;
}

int OverlayFileSystem::Replace(const std::string& from, const std::string& to,
                               const std::optional<FileId>& read_from) {
  if (IsDirectory(to)) return EISDIR;
  int error = 0;
  Content content = ReadWhole(from, error);
  if (!content) return error;
  const std::string canonical_from = CanonicalPath(from);
  // A `to` that is gone has no identity and so counts as swapped as well. The new content is then
  // discarded by removing `from`, and `to` stays untouched.
  if (read_from && Identity(to) != read_from) {
    Set(canonical_from, nullptr);
    return kFileSwapped;
  }
  Set(CanonicalPath(to), std::move(content));
  Set(canonical_from, nullptr);
  return 0;
}

int OverlayFileSystem::CheckReplace(const std::string& from, const std::string& /*to*/) {
  // The disk's checks would set the owner and mode on a file of the disk:
  // a dry run foresees them no more than it foresees a full disk.
  return IsRegularFile(from) ? 0 : ENOENT;
}

std::string OverlayFileSystem::OwnerOf(const std::string& path) { return below_.OwnerOf(path); }

std::optional<std::uint64_t> OverlayFileSystem::FileSize(const std::string& path) {
  if (const Content* entry = Entry(CanonicalPath(path))) {
    if (!*entry) return std::nullopt;
    return (*entry)->size();
  }
  return below_.FileSize(path);
}

bool OverlayFileSystem::IsDirectory(const std::string& path) { return below_.IsDirectory(path); }

bool OverlayFileSystem::IsRegularFile(const std::string& path) {
  if (const Content* entry = Entry(CanonicalPath(path))) return *entry != nullptr;
  return below_.IsRegularFile(path);
}

std::vector<std::string> OverlayFileSystem::ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const std::string& name : below_.ListDirectory(path)) {
    seen.insert(name);
    // Looks through links: a listed link whose target was removed in the layer is left out too.
    const Content* entry = Entry(CanonicalPath(Joined(path, name)));
    if (entry == nullptr || *entry) names.push_back(name);
  }
  const std::optional<std::string> dir = below_.FullPath(path);
  if (!dir) return names;
  for (const std::string& canonical : touched_) {
    const std::string name = NameOf(canonical);
    // Adds files that exist in the layer and belong to this directory. When listing /srv, a
    // touched "/tmp/a" is tried as "/srv/a", which differs from its key, so it is skipped.
    // Inserting into `seen` fails for a name the disk already listed, which prevents duplicates.
    if (layer_.at(canonical) && CanonicalPath(Joined(*dir, name)) == canonical &&
        seen.insert(name).second) {
      names.push_back(name);
    }
  }
  return names;
}

std::optional<std::uint64_t> OverlayFileSystem::FreeSpace(const std::string& path) {
  return below_.FreeSpace(path);
}

std::string OverlayFileSystem::CurrentDirectory() { return below_.CurrentDirectory(); }

std::optional<std::string> OverlayFileSystem::FullPath(const std::string& path) {
  const std::string canonical = CanonicalPath(path);
  if (const Content* entry = Entry(canonical)) {
    if (!*entry) return std::nullopt;
    return canonical;
  }
  return below_.FullPath(path);
}

// A file that also exists on the disk keeps its disk identity, whatever the layer did to its
// content, so the comparison in Replace still holds after an earlier rewrite. One only in the
// layer gets the highest device number and its place in the touched list plus one: the third path
// touched has inode 3. That place must not shift, or the identity would change.
std::optional<FileId> OverlayFileSystem::Identity(const std::string& path) {
  const std::string canonical = CanonicalPath(path);
  if (const Content* entry = Entry(canonical)) {
    if (!*entry) return std::nullopt;
    if (std::optional<FileId> id = below_.Identity(path)) return id;
    const auto at = std::find(touched_.begin(), touched_.end(), canonical) - touched_.begin();
    return FileId{UINT64_MAX, static_cast<std::uint64_t>(at) + 1};
  }
  return below_.Identity(path);
}

std::unique_ptr<FileLock> OverlayFileSystem::TryLockDirectory(const std::string& path, int& error) {
  return below_.TryLockDirectory(path, error);
}

}  // namespace os
