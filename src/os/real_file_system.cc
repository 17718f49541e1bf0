#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "os/file_system.h"
#include "os/replacing_files.h"

namespace os {

// On a 32-bit host a narrower off_t or ino_t makes stat and readdir fail
// with EOVERFLOW on large files and inode numbers (the build sets
// _FILE_OFFSET_BITS=64).
static_assert(sizeof(off_t) >= 8 && sizeof(ino_t) >= 8, "64-bit file offsets and inode numbers");

namespace {

class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  ~FdSource() override { ::close(fd_); }
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return n;
      if (errno != EINTR) return -errno;
    }
  }
  std::optional<FileId> Identity() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  }

 private:
  int fd_;
};

class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  ~FdSink() override {
    if (fd_ >= 0) ::close(fd_);
  }
  int Write(const char* data, std::size_t size) override {
    if (fd_ < 0) return EBADF;
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
      written_ += static_cast<std::uint64_t>(n);
    }
    StartWriteBack();
    return 0;
  }
  int Sync() override {
    if (fd_ < 0) return EBADF;
    return ::fsync(fd_) == 0 ? 0 : errno;
  }
  int Close() override {
    if (fd_ < 0) return EBADF;
    int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
  }

 private:
  // A large file (a new caller log) is flushed to disk before it replaces
  // the old one. Starting the disk on every 2 MiB as they are written lets
  // it work while the program does, so the final flush has little left to
  // wait for. Only a hint: a failure here is met again by the flush.
  void StartWriteBack() {
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr std::uint64_t kStep = 2 << 20;
    if (written_ - started_ < kStep) return;
    ::sync_file_range(fd_, static_cast<off64_t>(started_),
                      static_cast<off64_t>(written_ - started_), SYNC_FILE_RANGE_WRITE);
    started_ = written_;
#endif
  }

  int fd_;
  std::uint64_t written_ = 0;  // bytes written through this sink
  std::uint64_t started_ = 0;  // bytes handed to the disk so far
};

// Opens with O_NONBLOCK, so that a FIFO at the path (with no writer, or no
// reader) does not hold the run; keeps the descriptor only when it is a
// regular file, and then makes it blocking again. -1 with `error` set else.
int OpenRegularFile(const std::string& path, int flags, int& error) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // A FIFO opened for writing with no reader.
    error = errno == ENXIO ? kNotRegularFile : errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    error = kNotRegularFile;
  } else {
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != -1) {
      error = 0;
      return fd;
    }
    error = errno;
  }
  ::close(fd);
  return -1;
}

class DirectoryLock : public FileLock {
 public:
  explicit DirectoryLock(int fd) : fd_(fd) {}
  ~DirectoryLock() override { ::close(fd_); }  // closing the last descriptor unlocks

 private:
  int fd_;
};

}  // namespace

std::string FileErrorText(int error) {
  if (error == kNotRegularFile) return "not a regular file";
  if (error == kOwnerNotKept) {
    return "not replaced: this run cannot give the new file the old one's owner, group, mode, "
           "ACL or attributes (run as its owner or root)";
  }
  if (error == kSeveralLinks) {
    return "not replaced: it has other hard links, which would keep the old content";
  }
  return std::strerror(error);
}

std::unique_ptr<ByteSource> RealFileSystem::OpenForReading(const std::string& path, int& error) {
  int fd = OpenRegularFile(path, O_RDONLY, error);
  if (fd < 0) return nullptr;
  return std::make_unique<FdSource>(fd);
}

std::unique_ptr<ByteSink> RealFileSystem::OpenForWriting(const std::string& path, WriteMode mode,
                                                         int& error) {
  if (mode == WriteMode::kReplace) return OpenReplacementSink(path, error);
  int flags = O_WRONLY | O_CREAT;
  switch (mode) {
    case WriteMode::kReplace:
      break;
    case WriteMode::kTruncate:
      flags |= O_TRUNC;
      break;
    case WriteMode::kAppend:
      flags |= O_APPEND;
      break;
    case WriteMode::kCreateFresh:
      // A file or a planted link at the name goes first; O_EXCL with
      // O_NOFOLLOW then refuses anything that appears in between.
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = errno;
        return nullptr;
      }
      flags |= O_EXCL | O_NOFOLLOW;
      break;
  }
  int fd = OpenRegularFile(path, flags, error);
  if (fd < 0) return nullptr;
  return std::make_unique<FdSink>(fd);
}

int RealFileSystem::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int RealFileSystem::Replace(const std::string& from, const std::string& to,
                            const std::optional<FileId>& read_from) {
  return ReplaceOnDisk(from, to, read_from);
}

int RealFileSystem::CheckReplace(const std::string& from, const std::string& to) {
  return CheckReplaceOnDisk(from, to);
}

void RealFileSystem::RemoveStaleWorkFiles(const std::string& path) {
  RemoveStaleWorkFilesOnDisk(path);
}

std::string RealFileSystem::OwnerOf(const std::string& path) { return OwnerOfOnDisk(path); }

std::optional<std::uint64_t> RealFileSystem::FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool RealFileSystem::IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RealFileSystem::IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RealFileSystem::IsDirectoryOrRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode));
}

std::vector<std::string> RealFileSystem::ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

std::optional<std::uint64_t> RealFileSystem::FreeSpace(const std::string& path) {
  struct statvfs vfs {};
  if (::statvfs(path.c_str(), &vfs) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

std::string RealFileSystem::CurrentDirectory() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return buffer;
}

int RealFileSystem::ChangeDirectory(const std::string& path) {
  return ::chdir(path.c_str()) == 0 ? 0 : errno;
}

std::optional<std::string> RealFileSystem::FullPath(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return std::nullopt;
  return std::string(buffer);
}

std::optional<FileId> RealFileSystem::Identity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::unique_ptr<FileLock> RealFileSystem::TryLockDirectory(const std::string& path, int& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    error = errno;
    ::close(fd);
    return nullptr;
  }
  error = 0;
  return std::make_unique<DirectoryLock>(fd);
}

}  // namespace os
