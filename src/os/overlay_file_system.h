// A file system that writes nothing: a layer in memory over another one
// (the disk), for a dry run of the real code path. Reads go to the layer
// below until a path is written; every write, append, replacement and
// removal lands in memory, and later reads, listings and sizes see it. So
// a run over it does all it would do, in the same order, and leaves the
// disk as it was; what it would have changed is read off afterwards.
//
// Locks, free space, owners and the working directory are those of the
// layer below, so a second run is still kept out. What only a real write
// meets (a full disk, a directory without write permission, an owner that
// cannot be kept) is not foreseen.
//
// Part of the status generator as shipped (its dry run), not a fake: the
// tests' file system in memory is in tests/support/.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/file_system.h"

namespace os {

class OverlayFileSystem : public FileSystem {
 public:
  explicit OverlayFileSystem(FileSystem& below) : below_(below) {}

  // The name a path is held under: the full path of the file with links
  // resolved, or, for a file not on the layer below, its directory's full
  // path and its name. Two paths that reach one file give one name.
  std::string CanonicalPath(const std::string& path);
  // The canonical paths written or removed, in the order first touched.
  const std::vector<std::string>& TouchedPaths() const { return touched_; }
  // The content a touched path has now; nothing when it was removed (or
  // was never there).
  std::optional<std::string> LayerContent(const std::string& canonical) const;

  std::unique_ptr<ByteSource> OpenForReading(const std::string& path, int& error) override;
  std::unique_ptr<ByteSink> OpenForWriting(const std::string& path, WriteMode mode,
                                           int& error) override;
  int Remove(const std::string& path) override;
  // Refused (kFileSwapped, `from` removed) when `to` is no longer the file
  // `read_from`, as on the disk.
  int Replace(const std::string& from, const std::string& to,
              const std::optional<FileId>& read_from) override;
  // 0 for a work file there is: what the disk would refuse (an owner, a
  // flag) is not foreseen, as a full disk is not.
  int CheckReplace(const std::string& from, const std::string& to) override;
  // A dry run removes nothing.
  void RemoveStaleWorkFiles(const std::string& /*path*/) override {}
  int ChangeDirectory(const std::string& path) override { return below_.ChangeDirectory(path); }
  std::string OwnerOf(const std::string& path) override;
  std::optional<std::uint64_t> FileSize(const std::string& path) override;
  bool IsDirectory(const std::string& path) override;
  bool IsRegularFile(const std::string& path) override;
  std::vector<std::string> ListDirectory(const std::string& path) override;
  std::optional<std::uint64_t> FreeSpace(const std::string& path) override;
  std::string CurrentDirectory() override;
  std::optional<std::string> FullPath(const std::string& path) override;
  // A file made in memory has an identity of its own, on no real device.
  std::optional<FileId> Identity(const std::string& path) override;
  std::unique_ptr<FileLock> TryLockDirectory(const std::string& path, int& error) override;

 private:
  using Content = std::shared_ptr<std::string>;
  // The layer's entry for a canonical path: null content for a removed
  // file; no entry when the path was never written.
  const Content* Entry(const std::string& canonical) const;
  void Set(const std::string& canonical, Content content);
  // The whole content of a file as a reader sees it now; nothing, with the
  // error, when it cannot be read.
  Content ReadWhole(const std::string& path, int& error);

  FileSystem& below_;
  // Each written file's content is shared with its open readers and
  // writers, as an open file is; a replacement puts a new one in place.
  std::map<std::string, Content> layer_;
  std::vector<std::string> touched_;
};

}  // namespace os
