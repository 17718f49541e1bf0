// DOS paths on the host. "\" and "/" both separate; "X:" names drive X,
// whose root is the host directory in DOS_DRIVE_X (on Windows, without that
// variable, the host's own drive X); each component matches an
// existing entry without regard to case (an exact match wins), and a name that
// does not exist yet stays as given. The exact name is stat'ed first and a
// folder listed only when it is missing; over a ListingCacheFileSystem
// (listing_cache.h) each folder is listed once per run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace os {

class Environment;
class FileSystem;

// The host path of a DOS path; nothing when it names a drive that has no
// DOS_DRIVE_ variable (nor, on Windows, a host drive of its letter).
std::optional<std::string> ResolveDosPath(FileSystem& fs, const Environment& env,
                                          std::string_view dos_path);

// A host path in DOS form: "X:\\..." when it lies under a mapped drive's
// root (the deepest one), else the host path as it is.
std::string HostToDosPath(FileSystem& fs, const Environment& env, const std::string& host);

// Free bytes of a drive by number: 0 = current drive, 1 = A, 2 = B, 3 = C.
// Nothing for a drive that does not exist.
std::optional<std::uint64_t> DriveFreeSpace(FileSystem& fs, const Environment& env, int drive);

// The directory part of a DOS path: up to and including its last "\", "/" or
// ":"; empty for a bare name.
std::string DosDirectoryPart(std::string_view dos_path);
// The file name without directory and extension (C:\PCB\BLT4.ANS gives BLT4).
std::string DosBaseName(std::string_view dos_path);
// True when the text holds a drive or a separator.
bool HasDirectoryPart(std::string_view dos_path);

}  // namespace os
