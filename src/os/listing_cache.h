// A file system that remembers what it was asked to look up, over another
// that does the work: each directory listed once per run, and the full path
// of each existing path told once, for the case-free DOS-name look-up
// (dos_path.h), which would otherwise list the same folders and follow the
// same links for every path it resolves.
//
// What is remembered stays true for what the program itself does: whatever
// creates, renames or removes through this file system (a write opened or
// closed, Remove, Replace, the removal of stale work files, a change of
// the working directory) forgets everything, since a link may carry the
// change into another folder. A change by someone else shows through the
// look-up's exact-name stat, which comes first; a listing that names an
// entry whose Identity is then found missing is forgotten, so a removed or
// renamed entry is looked for afresh.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/file_system.h"

namespace os {

class ListingCacheFileSystem : public FileSystem {
 public:
  explicit ListingCacheFileSystem(FileSystem& disk) : disk_(disk) {}

  // Forgets every listing and full path.
  void Forget();

  std::unique_ptr<ByteSource> OpenForReading(const std::string& path, int& error) override;
  std::unique_ptr<ByteSink> OpenForWriting(const std::string& path, WriteMode mode,
                                           int& error) override;
  int Remove(const std::string& path) override;
  int Replace(const std::string& from, const std::string& to,
              const std::optional<FileId>& read_from) override;
  int CheckReplace(const std::string& from, const std::string& to) override;
  void RemoveStaleWorkFiles(const std::string& path) override;
  // Relative paths then name other files: everything is forgotten.
  int ChangeDirectory(const std::string& path) override;
  std::string OwnerOf(const std::string& path) override;
  std::optional<std::uint64_t> FileSize(const std::string& path) override;
  bool IsDirectory(const std::string& path) override;
  bool IsRegularFile(const std::string& path) override;
  bool IsDirectoryOrRegularFile(const std::string& path) override;
  // The remembered listing of the directory, else a fresh one, kept.
  std::vector<std::string> ListDirectory(const std::string& path) override;
  std::optional<std::uint64_t> FreeSpace(const std::string& path) override;
  std::string CurrentDirectory() override;
  // Remembered only when the path exists: one made later is seen.
  std::optional<std::string> FullPath(const std::string& path) override;
  // Nothing at the path: a listing of its folder that names it is forgotten.
  std::optional<FileId> Identity(const std::string& path) override;
  std::unique_ptr<FileLock> TryLockDirectory(const std::string& path, int& error) override;

 private:
  // After `path` was found missing: forgets the listing of its directory
  // when that listing still names it.
  void NoteMissing(const std::string& path);

  FileSystem& disk_;
  std::map<std::string, std::vector<std::string>, std::less<>> listings_;
  std::map<std::string, std::string, std::less<>> full_paths_;
};

}  // namespace os
