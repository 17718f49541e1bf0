/*
 * Converts text, paths, error codes and writes between the conventions of Win32 and those of the
 * programs. Both text conversions ask for the needed length first and then fill a string of that
 * size. Failed calls become errno values through one table, so callers need not know Win32 codes.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "os/windows_support.h"

namespace os {

namespace {
// One call of WriteFile moves at most this much.
constexpr std::size_t kMostPerCall = 1 << 30;
}  // namespace

std::wstring WideText(std::string_view utf8) {
  // The system call treats a length of 0 as an error, so empty text is answered here.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  UINT code_page = CP_UTF8;
  // The strict flag makes the count 0 for bytes that are not UTF-8, which is what leads to the
  // ANSI code page below. Without it they would quietly become replacement characters.
  int count = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (count == 0) {
    code_page = CP_ACP;
    count = MultiByteToWideChar(code_page, 0, utf8.data(), size, nullptr, 0);
  }
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(code_page, code_page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, utf8.data(), size,
                      wide.data(), count);
  return wide;
}

std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int count =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), count, nullptr, nullptr);
  return utf8;
}

std::string HostPathFromSystem(std::wstring_view wide) {
  std::string path = Utf8Text(wide);
  // Tested before the shorter prefix, which would match as well and leave "UNC\" in the path.
  // "\\?\UNC\server\share" loses 8 characters, gets its two backslashes back and ends as
  // "//server/share".
  if (path.rfind("\\\\?\\UNC\\", 0) == 0) {
    path = "\\\\" + path.substr(8);
  } else if (path.rfind("\\\\?\\", 0) == 0) {
    path.erase(0, 4);
  }
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Several codes share one errno value, so the original cannot be recovered from the result.
int ErrnoFromSystem(unsigned long code) {
  switch (code) {
    case ERROR_SUCCESS:
      return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NO_MORE_FILES:
      return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_ACCESS_DENIED:
    // A file that another program holds open counts as access denied, while a locked range further
    // down gives EWOULDBLOCK, so a caller can tell the two apart.
    case ERROR_SHARING_VIOLATION:
    case ERROR_DELETE_PENDING:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
      return EACCES;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_LOCK_VIOLATION:
      return EWOULDBLOCK;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_BROKEN_PIPE:
    // Reported for a pipe that is being closed, hence the same value as for a broken one.
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_INVALID_PARAMETER:
    case ERROR_NEGATIVE_SEEK:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return ENOTSUP;
    default:
      return EIO;
  }
}

int WriteAllToHandle(void* handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD count = 0;
    // WriteFile takes a 32-bit length; the cap keeps the cast from losing bits. 3 GiB go out in at
    // least three calls, and a call that writes less than asked is continued from where it ended.
    if (!WriteFile(handle, data, static_cast<DWORD>(std::min(size, kMostPerCall)), &count,
                   nullptr)) {
      return LastErrno();
    }
    data += count;
    size -= count;
  }
  return 0;
}

// Must come right after the failed call, since another system call may replace the thread's error
// code.
int LastErrno() { return ErrnoFromSystem(GetLastError()); }

}  // namespace os
