// A fake file system for tests: files and directories in memory by absolute
// path, with an injectable free-space figure and a disk that fills up.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "os/file_system.h"

namespace support {

// An absolute host path with "." and ".." taken out, as the memory disk
// names its files.
std::string NormalisedPath(const std::string& path);

class MemoryFileSystem : public os::FileSystem {
 public:
  MemoryFileSystem();

  // Creates the file and its parent directories.
  void AddFile(const std::string& path, const std::string& content);
  void AddDirectory(const std::string& path);
  // Renames a directory with all it holds, as another program might while
  // a run goes on.
  void MoveDirectory(const std::string& from, const std::string& to);
  // The content of a file, or nothing.
  const std::string* Content(const std::string& path) const;
  bool Exists(const std::string& path) const;

  std::string current_directory = "/";
  std::uint64_t free_space = 100'000'000;
  // Bytes that may still be written in all before writes fail with ENOSPC.
  std::uint64_t write_budget = UINT64_MAX;
  // Paths that cannot be opened or created (EACCES).
  std::set<std::string> denied;
  // Files of another owner, which a replacement cannot give to the new file
  // (kOwnerNotKept).
  std::set<std::string> foreign_owner;
  // Files a rename cannot replace, with the errno it fails with: EPERM
  // stands for a file marked immutable, which CheckReplace sees ahead; any
  // other (EBUSY: a mount point) only the rename meets.
  std::map<std::string, int> refused_renames;

  std::unique_ptr<os::ByteSource> OpenForReading(const std::string& path, int& error) override;
  std::unique_ptr<os::ByteSink> OpenForWriting(const std::string& path, os::WriteMode mode,
                                               int& error) override;
  int Remove(const std::string& path) override;
  // Refuses with kFileSwapped, removing `from`, when `to` is no longer the
  // file `read_from` (a test renamed another file over it meanwhile).
  int Replace(const std::string& from, const std::string& to,
              const std::optional<os::FileId>& read_from) override;
  int CheckReplace(const std::string& from, const std::string& to) override;
  // The memory disk writes no work files.
  void RemoveStaleWorkFiles(const std::string& /*path*/) override {}
  std::string OwnerOf(const std::string& path) override;
  std::optional<std::uint64_t> FileSize(const std::string& path) override;
  bool IsDirectory(const std::string& path) override;
  bool IsRegularFile(const std::string& path) override;
  std::vector<std::string> ListDirectory(const std::string& path) override;
  std::optional<std::uint64_t> FreeSpace(const std::string& path) override;
  std::string CurrentDirectory() override;
  // Sets current_directory.
  int ChangeDirectory(const std::string& path) override;
  std::optional<std::string> FullPath(const std::string& path) override;
  // A file's identity is a number of its own, given when it is created and
  // kept as it is written to or renamed; a directory's is its normalised
  // path. The memory disk has no links.
  std::optional<os::FileId> Identity(const std::string& path) override;
  std::unique_ptr<os::FileLock> TryLockDirectory(const std::string& path, int& error) override;
  // Directories locked now (by the programs, or by a test standing in for
  // another run).
  std::set<std::string> locked;

 private:
  std::string Absolute(const std::string& path) const;
  // Puts a replacement's content in place, as Replace does.
  int Commit(const std::string& abs, std::string content);
  // The file at `abs` as a new file (a fresh identity), with `content`.
  void CreateFile(const std::string& abs, std::string content);
  std::map<std::string, std::string> files_;
  std::map<std::string, std::uint64_t> inodes_;
  std::uint64_t next_inode_ = 1;
  std::set<std::string> directories_;
};

}  // namespace support
