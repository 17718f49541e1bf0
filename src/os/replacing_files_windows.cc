// Replacing a file on Windows: the new content in a work file beside the
// old one, forced to the disk, then swapped in by ReplaceFileW, which gives
// it the old file's attributes and ACL. The old file is first moved to a
// second work name and removed from there: a reader that holds it open
// (the caller log, read to its last line while it is replaced) keeps it
// until it closes, as on Linux, where Windows would refuse to rename over
// a file that is open.
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "os/replacing_files.h"
#include "os/windows_support.h"

namespace os {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash + (slash == 0 || (slash == 2 && path[1] == ':') ? 1 : 0));
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameDirectory(const std::string& a, const std::string& b) {
  const std::wstring wa = WideText(DirectoryOf(a));
  const std::wstring wb = WideText(DirectoryOf(b));
  return CompareStringOrdinal(wa.c_str(), -1, wb.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// A name no other file of the programs uses, beside `target`.
std::string WorkFileName(const std::string& target, const char* suffix) {
  static std::atomic<unsigned> count{0};
  const std::string dir = DirectoryOf(target);
  return dir + (dir.back() == '/' || dir.back() == '\\' ? "" : "/") + "." + NameOf(target) + "." +
         std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count) + suffix;
}

HANDLE CreateWorkFile(const std::string& target, std::string& work, int& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    work = WorkFileName(target, ".new");
    HANDLE handle =
        CreateFileW(WideText(work).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      error = 0;
      return handle;
    }
    error = LastErrno();
    if (error != EEXIST) break;
  }
  return INVALID_HANDLE_VALUE;
}

// The existing file `path` as its directory spells it: the system finds a
// name without regard to case, and a replacement would take the case given.
std::string AsSpelled(const std::string& path) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(WideText(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return path;
  FindClose(search);
  const std::size_t slash = LastSeparator(path);
  return (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + Utf8Text(found.cFileName);
}

// The number of names of the existing file `path`; 0 when it cannot be told.
DWORD LinksOf(const std::string& path) {
  HANDLE handle = CreateFileW(WideText(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info);
  CloseHandle(handle);
  return known ? info.nNumberOfLinks : 0;
}

// Puts the closed work file `work`, already on the disk, in the place of
// `target`; `work` is removed when that fails.
int PutInPlace(const std::string& work, const std::string& target) {
  const std::wstring wide_work = WideText(work);
  const std::wstring wide_target = WideText(AsSpelled(target));
  const DWORD attributes = GetFileAttributesW(wide_target.c_str());
  int error = 0;
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Nothing to replace: the work file takes the name.
    if (!MoveFileExW(wide_work.c_str(), wide_target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      error = LastErrno();
    }
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = EISDIR;
  } else if (LinksOf(target) > 1) {
    error = kSeveralLinks;
  } else {
    const std::wstring old = WideText(WorkFileName(target, ".old"));
    if (ReplaceFileW(wide_target.c_str(), wide_work.c_str(), old.c_str(), 0, nullptr, nullptr)) {
      // Gone once its last reader closes it.
      DeleteFileW(old.c_str());
    } else {
      const DWORD code = GetLastError();
      // The old file was moved aside but the new one not moved in: the old
      // one goes back, so the name is never left empty.
      if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        MoveFileExW(old.c_str(), wide_target.c_str(), MOVEFILE_WRITE_THROUGH);
      }
      error = ErrnoFromSystem(code);
    }
  }
  if (error != 0) DeleteFileW(wide_work.c_str());
  return error;
}

class ReplacementSink : public ByteSink {
 public:
  ReplacementSink(HANDLE handle, std::string work, std::string target)
      : handle_(handle), work_(std::move(work)), target_(std::move(target)) {}
  ~ReplacementSink() override { Discard(); }
  int Write(const char* data, std::size_t size) override {
    return handle_ == INVALID_HANDLE_VALUE ? EBADF : WriteAllToHandle(handle_, data, size);
  }
  int Sync() override {
    if (handle_ == INVALID_HANDLE_VALUE) return EBADF;
    return FlushFileBuffers(handle_) ? 0 : LastErrno();
  }
  int Close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return EBADF;
    int error = FlushFileBuffers(handle_) ? 0 : LastErrno();
    if (!CloseHandle(handle_) && error == 0) error = LastErrno();
    handle_ = INVALID_HANDLE_VALUE;
    if (error != 0) {
      DeleteFileW(WideText(work_).c_str());
      return error;
    }
    return PutInPlace(work_, target_);
  }
  void Drop() override { Discard(); }

 private:
  void Discard() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    DeleteFileW(WideText(work_).c_str());
  }

  HANDLE handle_;
  std::string work_;
  std::string target_;
};

// Copies the file `from` to the open work file `out`; 0 or errno.
int CopyInto(const std::string& from, HANDLE out) {
  HANDLE in = CreateFileW(WideText(from).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return LastErrno();
  std::vector<char> buffer(1 << 16);
  int error = 0;
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr)) {
      error = LastErrno();
      break;
    }
    if (count == 0) break;
    error = WriteAllToHandle(out, buffer.data(), count);
    if (error != 0) break;
  }
  CloseHandle(in);
  if (error == 0 && !FlushFileBuffers(out)) error = LastErrno();
  return error;
}

}  // namespace

// Windows resolves symbolic links itself; the programs make none.
std::string FollowLinks(const std::string& path) { return path; }

std::unique_ptr<ByteSink> OpenReplacementSink(const std::string& path, int& error) {
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // Only a regular file is replaced; a device stays as it is.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      error = EISDIR;
      return nullptr;
    }
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
      error = kNotRegularFile;
      return nullptr;
    }
  }
  std::string work;
  HANDLE handle = CreateWorkFile(path, work, error);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<ReplacementSink>(handle, work, path);
}

// The identity check is RealFileSystem::Replace's, which knows the files' identities.
int ReplaceOnDisk(const std::string& from, const std::string& to,
                  const std::optional<FileId>& /*read_from*/) {
  if (SameDirectory(from, to)) {
    int error = SyncToDisk(from);
    if (error == 0) return PutInPlace(from, to);
    DeleteFileW(WideText(from).c_str());
    return error;
  }
  // Elsewhere (another drive): copied to a work file beside the target.
  std::string work;
  int error = 0;
  HANDLE out = CreateWorkFile(to, work, error);
  if (out != INVALID_HANDLE_VALUE) {
    error = CopyInto(from, out);
    CloseHandle(out);
    if (error == 0) {
      error = PutInPlace(work, to);
    } else {
      DeleteFileW(WideText(work).c_str());
    }
  }
  DeleteFileW(WideText(from).c_str());
  return error;
}

// Windows files have an owner SID, not "user:group"; not told.
std::string OwnerOfOnDisk(const std::string& /*path*/) { return {}; }

int SyncToDisk(const std::string& path) {
  HANDLE handle = CreateFileW(WideText(path).c_str(), GENERIC_WRITE, kShareAll, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastErrno();
  const int error = FlushFileBuffers(handle) ? 0 : LastErrno();
  CloseHandle(handle);
  return error;
}

// ReplaceFileW itself refuses what it cannot do; nothing is told ahead.
int CheckReplaceOnDisk(const std::string& /*from*/, const std::string& /*to*/) { return 0; }

// Not yet on Windows: a killed run's work files stay there.
void RemoveStaleWorkFilesOnDisk(const std::string& /*path*/) {}

}  // namespace os
