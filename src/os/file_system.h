// Access to the disk, on host paths. RealFileSystem talks to the operating
// system; the tests' fake keeps files in memory (tests/support/). Errors are
// errno values; 0 is success.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace os {

// What makes a file itself, whatever path reaches it (links, other names):
// its device and inode.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};

// An open file read from its start.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes; returns the count (0 at the end) or -errno.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
  // The identity of the file open here, whatever stands at its path now;
  // nothing when it cannot be told.
  virtual std::optional<FileId> Identity() { return std::nullopt; }
};

// An open file written at its end.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all bytes; returns 0 or errno.
  virtual int Write(const char* data, std::size_t size) = 0;
  // Forces the written bytes to the disk; returns 0 or errno.
  virtual int Sync() = 0;
  // Returns 0 or errno; the sink is unusable afterwards. A replacement
  // (WriteMode::kReplace) takes the place of the old file here.
  virtual int Close() = 0;
  // Closes a file given up on (a failure or a stop unwinds): what was
  // written stays, but a replacement is thrown away and the old file kept.
  virtual void Drop() { Close(); }
};

enum class WriteMode {
  kTruncate,     // create, or empty an existing file
  kAppend,       // create when missing, write at the end
  kCreateFresh,  // remove whatever stands at the name, then create exclusively
  // A file written whole: the new content goes to a work file of a unique
  // name beside the file it replaces, and Close puts it in the old file's
  // place as Replace does. Until then the old file is there, complete.
  kReplace,
};

// Why Replace (or the Close of a replacement) refused to put a new file in
// place, the old file then being left as it was; beside the errno values.
// The owner, group, mode, ACL or extended attributes cannot be set:
constexpr int kOwnerNotKept = 0x10001;
// The file has more than one hard link:
constexpr int kSeveralLinks = 0x10002;
// The path no longer names the file the new content was made from: another
// file was renamed over it (or it was removed) while the new one was made.
constexpr int kFileSwapped = 0x10003;

// An advisory lock, held until the object is dropped.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// The error of an open that found something other than a regular file at
// the path (a FIFO, a device, a socket): the programs read and write plain
// files only, and would wait for ever on a FIFO or read a device without
// end. Chosen beyond the range of errno values.
constexpr int kNotRegularFile = 4096;
// The reason for an error value: strerror's text, or "not a regular file".
std::string FileErrorText(int error);

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Both open regular files only, without waiting on what stands at the
  // path; anything else fails with kNotRegularFile (a directory: EISDIR).
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& path, int& error) = 0;
  virtual std::unique_ptr<ByteSink> OpenForWriting(const std::string& path, WriteMode mode,
                                                   int& error) = 0;
  virtual int Remove(const std::string& path) = 0;
  // Puts the file `from` in the place of `to`, atomically. Symbolic links
  // at `to` are followed, so a link stays a link to the same file, now with
  // the new content. The new file gets the old one's owner, group, mode, ACL
  // and extended attributes; when they cannot be set (kOwnerNotKept), or the
  // old file has other hard links, whose names would keep the old content
  // (kSeveralLinks), `from` is removed and the old file left as it was.
  // With `read_from`, the file whose content the new one was made from, the
  // same happens (kFileSwapped) when `to` no longer names that file just
  // before the rename: whatever another program put there stays.
  virtual int Replace(const std::string& from, const std::string& to,
                      const std::optional<FileId>& read_from) = 0;
  // The checks Replace makes before it renames, made ahead and changing
  // nothing, so that a file that would be refused is known before anything
  // else is committed: 0, kOwnerNotKept, kSeveralLinks, or the errno the
  // rename would meet as far as it can be told (EPERM for a file marked
  // immutable or append-only).
  virtual int CheckReplace(const std::string& from, const std::string& to) = 0;
  // Removes the work files that replacements of `path` left beside it in a
  // run that ended before putting them in place (killed); those of a live
  // run, and every other file, stay.
  virtual void RemoveStaleWorkFiles(const std::string& path) = 0;
  // "user:group" of a file, for messages; empty when it cannot be told.
  virtual std::string OwnerOf(const std::string& path) = 0;
  // Size in bytes of a regular file.
  virtual std::optional<std::uint64_t> FileSize(const std::string& path) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
  virtual bool IsRegularFile(const std::string& path) = 0;
  // Either of the two, in one look at the disk where it can be.
  virtual bool IsDirectoryOrRegularFile(const std::string& path) {
    return IsDirectory(path) || IsRegularFile(path);
  }
  // Names in a directory (without "." and ".."); empty when it cannot be read.
  virtual std::vector<std::string> ListDirectory(const std::string& path) = 0;
  // Free bytes available to the user on the file system holding `path`.
  virtual std::optional<std::uint64_t> FreeSpace(const std::string& path) = 0;
  virtual std::string CurrentDirectory() = 0;
  // Makes `path` the working directory (chdir); 0 or errno (ENOENT,
  // ENOTDIR, EACCES, ...), the working directory then unchanged.
  virtual int ChangeDirectory(const std::string& path) = 0;
  // Full path of an existing file or directory with links resolved.
  virtual std::optional<std::string> FullPath(const std::string& path) = 0;
  // The identity of an existing file, links followed; nothing when there
  // is none at the path.
  virtual std::optional<FileId> Identity(const std::string& path) = 0;
  // An exclusive advisory lock on an existing directory, without waiting:
  // nullptr with EWOULDBLOCK when another holder has it (another process,
  // or another lock of this one), with another errno when it cannot be
  // locked at all.
  virtual std::unique_ptr<FileLock> TryLockDirectory(const std::string& path, int& error) = 0;
};

class RealFileSystem : public FileSystem {
 public:
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path, int& error) override;
  std::unique_ptr<ByteSink> OpenForWriting(const std::string& path, WriteMode mode,
                                           int& error) override;
  int Remove(const std::string& path) override;
  int Replace(const std::string& from, const std::string& to,
              const std::optional<FileId>& read_from) override;
  int CheckReplace(const std::string& from, const std::string& to) override;
  void RemoveStaleWorkFiles(const std::string& path) override;
  std::string OwnerOf(const std::string& path) override;
  std::optional<std::uint64_t> FileSize(const std::string& path) override;
  bool IsDirectory(const std::string& path) override;
  bool IsRegularFile(const std::string& path) override;
  bool IsDirectoryOrRegularFile(const std::string& path) override;
  std::vector<std::string> ListDirectory(const std::string& path) override;
  std::optional<std::uint64_t> FreeSpace(const std::string& path) override;
  std::string CurrentDirectory() override;
  int ChangeDirectory(const std::string& path) override;
  std::optional<std::string> FullPath(const std::string& path) override;
  std::optional<FileId> Identity(const std::string& path) override;
  // flock(2) on the directory itself: nothing is created in it.
  std::unique_ptr<FileLock> TryLockDirectory(const std::string& path, int& error) override;
};

}  // namespace os
