// How the host system names files and finds programs, for the few places
// that take host paths apart. Host paths use "/" on every system (Windows
// takes it beside "\"), so only what the system itself hands over (argv[0],
// PATH) and the drive letters differ.
#pragma once

#include <string_view>

namespace os {

#ifdef _WIN32
// The separators of a path the system hands over.
inline constexpr std::string_view kHostSeparators = "/\\";
// Between the directories of PATH.
inline constexpr char kSearchPathSeparator = ';';
// What a program file's name ends in; a program started by its bare name
// is found under that name with it.
inline constexpr std::string_view kProgramSuffix = ".exe";
// The host has drive letters of its own: a DOS drive without a DOS_DRIVE_
// variable is the host's drive of that letter.
inline constexpr bool kHostDriveLetters = true;
#else
inline constexpr std::string_view kHostSeparators = "/";
inline constexpr char kSearchPathSeparator = ':';
inline constexpr std::string_view kProgramSuffix{};
inline constexpr bool kHostDriveLetters = false;
#endif

}  // namespace os
