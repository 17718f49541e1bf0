// RealFileSystem on the wide-character Win32 calls. Host paths are UTF-8
// with "/" (or "\") between names; what the system returns comes back with
// "/". Files are opened with every sharing mode, so that the board may
// append to a log while it is read and a replacement may move it aside.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>

#include "os/file_system.h"
#include "os/replacing_files.h"
#include "os/windows_support.h"

namespace os {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// One call of ReadFile or WriteFile moves at most this much.
constexpr std::size_t kMostPerCall = 1 << 30;

// Every read names its offset: a read at an offset moves the system's file
// pointer, so Read keeps its own place.
class HandleSource : public ByteSource {
 public:
  explicit HandleSource(HANDLE handle) : handle_(handle) {}
  ~HandleSource() override { CloseHandle(handle_); }
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const std::ptrdiff_t count = ReadAt(buffer, size, position_);
    if (count > 0) position_ += static_cast<std::uint64_t>(count);
    return count;
  }
  std::optional<FileId> Identity() override {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle_, &info)) return std::nullopt;
    return FileId{info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  }

 private:
  std::ptrdiff_t ReadAt(char* buffer, std::size_t size, std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD count = 0;
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(std::min(size, kMostPerCall)), &count, &at)) {
      // At or past the end.
      if (GetLastError() == ERROR_HANDLE_EOF) return 0;
      return -LastErrno();
    }
    return static_cast<std::ptrdiff_t>(count);
  }

  HANDLE handle_;
  std::uint64_t position_ = 0;
};

class HandleSink : public ByteSink {
 public:
  explicit HandleSink(HANDLE handle) : handle_(handle) {}
  ~HandleSink() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  int Write(const char* data, std::size_t size) override {
    if (handle_ == INVALID_HANDLE_VALUE) return EBADF;
    return WriteAllToHandle(handle_, data, size);
  }
  int Sync() override {
    if (handle_ == INVALID_HANDLE_VALUE) return EBADF;
    return FlushFileBuffers(handle_) ? 0 : LastErrno();
  }
  int Close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return EBADF;
    const int result = CloseHandle(handle_) ? 0 : LastErrno();
    handle_ = INVALID_HANDLE_VALUE;
    return result;
  }

 private:
  HANDLE handle_;
};

bool IsDirectoryAttribute(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Opens a regular file only: a directory gives EISDIR, a device, pipe or
// console kNotRegularFile. INVALID_HANDLE_VALUE with `error` set else.
HANDLE OpenRegularFile(const std::string& path, DWORD access, DWORD disposition, int& error) {
  const std::wstring wide = WideText(path);
  HANDLE handle = CreateFileW(wide.c_str(), access, kShareAll, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    error = code == ERROR_ACCESS_DENIED && IsDirectoryAttribute(GetFileAttributesW(wide.c_str()))
                ? EISDIR
                : ErrnoFromSystem(code);
    return INVALID_HANDLE_VALUE;
  }
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    error = kNotRegularFile;
    return INVALID_HANDLE_VALUE;
  }
  error = 0;
  return handle;
}

// A handle for asking about an existing file or directory.
HANDLE OpenForQuery(const std::string& path) {
  return CreateFileW(WideText(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The run lock is a named mutex per directory, named by the directory's
// identity, so every path to one directory takes the same lock. A mutex
// would let its own thread in again; the names held in this process are
// refused here, as a second lock of the same process is on Linux.
std::mutex held_mutex;
std::set<std::string> held_names;

class DirectoryLock : public FileLock {
 public:
  DirectoryLock(HANDLE mutex, std::string name) : mutex_(mutex), name_(std::move(name)) {}
  ~DirectoryLock() override {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
    std::lock_guard<std::mutex> guard(held_mutex);
    held_names.erase(name_);
  }

 private:
  HANDLE mutex_;
  std::string name_;
};

// The texts of the C library on Linux for the errno values the Windows
// calls are mapped to, so that a failure reads the same on both systems
// (the Windows C library knows few of them).
const char* ErrnoText(int error) {
  switch (error) {
    case EPERM:
      return "Operation not permitted";
    case ENOENT:
      return "No such file or directory";
    case EINTR:
      return "Interrupted system call";
    case EIO:
      return "Input/output error";
    case EBADF:
      return "Bad file descriptor";
    case ENOMEM:
      return "Cannot allocate memory";
    case EACCES:
      return "Permission denied";
    case EEXIST:
      return "File exists";
    case EXDEV:
      return "Invalid cross-device link";
    case ENOTDIR:
      return "Not a directory";
    case EISDIR:
      return "Is a directory";
    case EINVAL:
      return "Invalid argument";
    case ENFILE:
      return "Too many open files in system";
    case EMFILE:
      return "Too many open files";
    case EFBIG:
      return "File too large";
    case ENOSPC:
      return "No space left on device";
    case EROFS:
      return "Read-only file system";
    case EPIPE:
      return "Broken pipe";
    case ENAMETOOLONG:
      return "File name too long";
    case ENOTEMPTY:
      return "Directory not empty";
    case ELOOP:
      return "Too many levels of symbolic links";
    case EWOULDBLOCK:
      return "Resource temporarily unavailable";
    case ENOTSUP:
      return "Operation not supported";
    default:
      return nullptr;
  }
}

}  // namespace

std::string FileErrorText(int error) {
  if (error == kNotRegularFile) return "not a regular file";
  if (error == kOwnerNotKept) {
    return "not replaced: this run cannot give the new file the old one's attributes or ACL";
  }
  if (error == kSeveralLinks) {
    return "not replaced: it has other hard links, which would keep the old content";
  }
  if (const char* text = ErrnoText(error)) return text;
  return std::strerror(error);
}

std::unique_ptr<ByteSource> RealFileSystem::OpenForReading(const std::string& path, int& error) {
  HANDLE handle = OpenRegularFile(path, GENERIC_READ, OPEN_EXISTING, error);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<HandleSource>(handle);
}

std::unique_ptr<ByteSink> RealFileSystem::OpenForWriting(const std::string& path, WriteMode mode,
                                                         int& error) {
  DWORD access = GENERIC_WRITE;
  DWORD disposition = OPEN_ALWAYS;
  switch (mode) {
    case WriteMode::kReplace:
      return OpenReplacementSink(path, error);
    case WriteMode::kTruncate:
      break;
    case WriteMode::kAppend:
      // Every write lands at the end, whoever else appends.
      access = FILE_APPEND_DATA | SYNCHRONIZE;
      break;
    case WriteMode::kCreateFresh:
      if (!DeleteFileW(WideText(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        error = LastErrno();
        return nullptr;
      }
      disposition = CREATE_NEW;
      break;
  }
  HANDLE handle = OpenRegularFile(path, access, disposition, error);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  // Emptied only now that it is known to be a regular file.
  if (mode == WriteMode::kTruncate && !SetEndOfFile(handle)) {
    error = LastErrno();
    CloseHandle(handle);
    return nullptr;
  }
  return std::make_unique<HandleSink>(handle);
}

int RealFileSystem::Remove(const std::string& path) {
  return DeleteFileW(WideText(path).c_str()) ? 0 : LastErrno();
}

int RealFileSystem::Replace(const std::string& from, const std::string& to,
                            const std::optional<FileId>& read_from) {
  if (read_from && Identity(to) != read_from) {
    // Another program put a file at `to` (or removed it) meanwhile: it stays.
    DeleteFileW(WideText(from).c_str());
    return kFileSwapped;
  }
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
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(WideText(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool RealFileSystem::IsDirectory(const std::string& path) {
  return IsDirectoryAttribute(GetFileAttributesW(WideText(path).c_str()));
}

bool RealFileSystem::IsDirectoryOrRegularFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
                                                   (attributes & FILE_ATTRIBUTE_DEVICE) == 0);
}

bool RealFileSystem::IsRegularFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
}

std::vector<std::string> RealFileSystem::ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  std::string pattern = path.empty() ? "." : path;
  if (pattern.back() != '/' && pattern.back() != '\\') pattern += '/';
  pattern += '*';
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW(WideText(pattern).c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = Utf8Text(found.cFileName);
    if (name != "." && name != "..") names.push_back(std::move(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::optional<std::uint64_t> RealFileSystem::FreeSpace(const std::string& path) {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(WideText(path).c_str(), &available, nullptr, nullptr)) {
    return std::nullopt;
  }
  return available.QuadPart;
}

std::string RealFileSystem::CurrentDirectory() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring buffer(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, buffer.data());
  if (length == 0 || length >= size) return "/";
  buffer.resize(length);
  return HostPathFromSystem(buffer);
}

int RealFileSystem::ChangeDirectory(const std::string& path) {
  if (path.empty()) return ENOENT;
  return SetCurrentDirectoryW(WideText(path).c_str()) ? 0 : LastErrno();
}

std::optional<std::string> RealFileSystem::FullPath(const std::string& path) {
  HANDLE handle = OpenForQuery(path);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                           FILE_NAME_NORMALIZED);
  if (length >= buffer.size()) {
    buffer.resize(length + 1);
    length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                       FILE_NAME_NORMALIZED);
  }
  CloseHandle(handle);
  if (length == 0 || length >= buffer.size()) return std::nullopt;
  buffer.resize(length);
  std::string full = HostPathFromSystem(buffer);
  // A drive's root keeps its slash ("C:/"); no other path ends in one.
  if (full.size() > 3 && full.back() == '/') full.pop_back();
  return full;
}

std::optional<FileId> RealFileSystem::Identity(const std::string& path) {
  HANDLE handle = OpenForQuery(path);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info);
  CloseHandle(handle);
  if (!known) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber,
                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::unique_ptr<FileLock> RealFileSystem::TryLockDirectory(const std::string& path, int& error) {
  if (!IsDirectory(path)) {
    error = ENOTDIR;
    return nullptr;
  }
  std::optional<FileId> id = Identity(path);
  if (!id) {
    error = LastErrno();
    return nullptr;
  }
  // In the global namespace, so that runs in other sessions (a scheduled
  // task, a remote desktop) see it too.
  const std::string name =
      "Global\\veskoran-run-lock-" + std::to_string(id->device) + "-" + std::to_string(id->inode);
  std::lock_guard<std::mutex> guard(held_mutex);
  if (held_names.contains(name)) {
    error = EWOULDBLOCK;
    return nullptr;
  }
  HANDLE mutex = CreateMutexW(nullptr, FALSE, WideText(name).c_str());
  if (mutex == nullptr) {
    // Another user's run made it, and this one may not open it.
    error = GetLastError() == ERROR_ACCESS_DENIED ? EWOULDBLOCK : LastErrno();
    return nullptr;
  }
  const DWORD waited = WaitForSingleObject(mutex, 0);
  // WAIT_ABANDONED: the holder ended without letting go (it was killed).
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    error = EWOULDBLOCK;
    return nullptr;
  }
  held_names.insert(name);
  error = 0;
  return std::make_unique<DirectoryLock>(mutex, name);
}

}  // namespace os
