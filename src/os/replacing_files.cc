#include "os/replacing_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <vector>

#if defined(__linux__)
#include <linux/fs.h>
#endif

#include "os/work_file_names.h"

namespace os {

namespace {

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name no other file of the programs uses: hidden, with the process id
// and a count, beside `target`.
std::string WorkFileName(const std::string& target) {
  static std::atomic<unsigned> count{0};
  const std::string dir = DirectoryOf(target);
  return (dir == "/" ? "" : dir) + "/." + NameOf(target) + "." + std::to_string(::getpid()) + "-" +
         std::to_string(++count) + ".new";
}

void SyncDirectory(const std::string& path) {
  int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Copies the extended attributes (the ACL among them) of `from` to `fd`.
int CopyAttributes(const std::string& from, int fd) {
  ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
  if (size < 0) return errno == ENOTSUP ? 0 : errno;
  std::vector<char> names(static_cast<std::size_t>(size) + 1);
  size = ::listxattr(from.c_str(), names.data(), names.size());
  if (size < 0) return errno;
  for (ssize_t at = 0; at < size;) {
    const char* name = names.data() + at;
    at += static_cast<ssize_t>(std::char_traits<char>::length(name)) + 1;
    ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
    if (length < 0) return errno;
    std::vector<char> value(static_cast<std::size_t>(length) + 1);
    length = ::getxattr(from.c_str(), name, value.data(), value.size());
    if (length < 0) return errno;
    if (::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(length), 0) != 0) {
      return errno;
    }
  }
  return 0;
}

// EPERM for a file marked immutable or append-only (chattr +i, +a), which
// no rename may take away; 0 otherwise, or where the flags cannot be read.
int RefusedByFlags(const std::string& path) {
#if defined(FS_IOC_GETFLAGS)
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  int flags = 0;
  const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  if (known && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0) return EPERM;
#else
  (void)path;
#endif
  return 0;
}

// Gives the new file at `fd` what the old file `old` has besides its
// content. 0, kOwnerNotKept, kSeveralLinks or EPERM (a file the system
// keeps); nothing to do for a new file.
int TakeOver(int fd, const std::string& old) {
  struct stat st {};
  if (::stat(old.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISREG(st.st_mode) && st.st_nlink > 1) return kSeveralLinks;
  if (int error = RefusedByFlags(old); error != 0) return error;
  struct stat mine {};
  if (::fstat(fd, &mine) != 0) return errno;
  if ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    return kOwnerNotKept;
  }
  // The mode before the ACL: setting the mode would change the ACL's mask.
  if (::fchmod(fd, st.st_mode & 07777) != 0) return kOwnerNotKept;
  if (CopyAttributes(old, fd) != 0) return kOwnerNotKept;
  return 0;
}

// kFileSwapped when `target` is not (or no longer) the file `read_from`:
// another program renamed a file over it, or removed it, meanwhile.
int CheckStillThere(const std::string& target, const std::optional<FileId>& read_from) {
  if (!read_from) return 0;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return errno == ENOENT ? kFileSwapped : errno;
  const FileId now{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return now == *read_from ? 0 : kFileSwapped;
}

// Forces `fd` to the disk, takes over the old file's attributes and renames
// `work` over `target`, unless `target` is no longer the file `read_from`;
// `work` is removed when anything fails.
int PutInPlace(int fd, const std::string& work, const std::string& target,
               const std::optional<FileId>& read_from) {
  int error = ::fsync(fd) == 0 ? 0 : errno;
  if (error == 0) error = TakeOver(fd, target);
  if (::close(fd) != 0 && error == 0) error = errno;
  // As late as can be: the flush before may take a while on a large log.
  if (error == 0) error = CheckStillThere(target, read_from);
  if (error == 0 && ::rename(work.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(work.c_str());
    return error;
  }
  SyncDirectory(target);
  return 0;
}

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int CreateWorkFile(const std::string& target, std::string& work) {
  RemoveStaleWorkFilesOnDisk(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    work = WorkFileName(target);
    int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

class ReplacementSink : public ByteSink {
 public:
  ReplacementSink(int fd, std::string work, std::string target)
      : fd_(fd), work_(std::move(work)), target_(std::move(target)) {}
  ~ReplacementSink() override { Discard(); }
  int Write(const char* data, std::size_t size) override {
    return fd_ < 0 ? EBADF : WriteAll(fd_, data, size);
  }
  int Sync() override { return fd_ < 0 ? EBADF : (::fsync(fd_) == 0 ? 0 : errno); }
  int Close() override {
    if (fd_ < 0) return EBADF;
    int fd = fd_;
    fd_ = -1;
    return PutInPlace(fd, work_, target_, std::nullopt);
  }
  void Drop() override { Discard(); }

 private:
  void Discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(work_.c_str());
  }

  int fd_;
  std::string work_;
  std::string target_;
};

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return current;
    std::string link(buffer, static_cast<std::size_t>(n));
    current = link[0] == '/' ? link : DirectoryOf(current) + "/" + link;
  }
  return current;
}

std::unique_ptr<ByteSink> OpenReplacementSink(const std::string& path, int& error) {
  const std::string target = FollowLinks(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // Only a regular file is replaced; a FIFO or a device stays as it is.
    error = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
    return nullptr;
  }
  std::string work;
  int fd = CreateWorkFile(target, work);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  error = 0;
  return std::make_unique<ReplacementSink>(fd, work, target);
}

int ReplaceOnDisk(const std::string& from, const std::string& to,
                  const std::optional<FileId>& read_from) {
  const std::string target = FollowLinks(to);
  int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  if (DirectoryOf(from) == DirectoryOf(target)) return PutInPlace(fd, from, target, read_from);
  // The real file lies elsewhere (the name was a link): the content is
  // copied to a work file beside it, which is renamed in.
  std::string work;
  int out = CreateWorkFile(target, work);
  int error = out < 0 ? errno : 0;
  char buffer[1 << 16];
  while (error == 0) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) error = errno;
      break;
    }
    error = WriteAll(out, buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (out >= 0) {
    if (error == 0) {
      error = PutInPlace(out, work, target, read_from);
    } else {
      ::close(out);
      ::unlink(work.c_str());
    }
  }
  ::unlink(from.c_str());
  return error;
}

std::string OwnerOfOnDisk(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  const passwd* user = ::getpwuid(st.st_uid);
  const group* grp = ::getgrgid(st.st_gid);
  return (user ? std::string(user->pw_name) : std::to_string(st.st_uid)) + ":" +
         (grp ? std::string(grp->gr_name) : std::to_string(st.st_gid));
}

int SyncToDisk(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  SyncDirectory(path);
  return result;
}

int CheckReplaceOnDisk(const std::string& from, const std::string& to) {
  int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = TakeOver(fd, FollowLinks(to));
  ::close(fd);
  return error;
}

void RemoveStaleWorkFilesOnDisk(const std::string& path) {
  const std::string target = FollowLinks(path);
  const std::string dir = DirectoryOf(target);
  const std::string name = NameOf(target);
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(listing)) {
    const std::optional<long> pid = ReplacementWorkFileProcess(entry->d_name, name);
    // Only a process that is gone: a live one may be writing it now.
    if (pid && ::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH) {
      stale.emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  for (const std::string& entry : stale) ::unlink(((dir == "/" ? "" : dir) + "/" + entry).c_str());
}

}  // namespace os
