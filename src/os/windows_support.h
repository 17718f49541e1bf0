// What the Windows backend's files share: text at the edge of the system
// (the programs work in UTF-8, the wide-character calls in UTF-16) and the
// system's error codes as the errno values the rest of the programs know.
// Windows only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace os {

// UTF-8 to UTF-16 and back. Bytes that are not UTF-8 (a name typed in a
// DOS code page) are read in the system's ANSI code page, as the narrow
// calls would read them.
std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// A path the system gave ("C:\BBS", "\\?\C:\BBS") as a host path of the
// programs ("C:/BBS").
std::string HostPathFromSystem(std::wstring_view wide);

// The errno value for a Win32 error code (GetLastError); EIO for one that
// has no counterpart.
int ErrnoFromSystem(unsigned long code);
// The errno value for the last failed call of this thread.
int LastErrno();

// Writes all bytes to an open file handle; 0 or errno.
int WriteAllToHandle(void* handle, const char* data, std::size_t size);

}  // namespace os
