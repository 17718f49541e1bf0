// The services a program reaches the outside world through, bundled so a
// state record can hold them: the real ones in main, fakes in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "os/archive.h"
#include "os/clock.h"
#include "os/console.h"
#include "os/environment.h"
#include "os/failures.h"
#include "os/file_system.h"
#include "os/text_file.h"

namespace os {

struct ProgramMessages;

struct Platform {
  Console* console = nullptr;
  FileSystem* fs = nullptr;
  Environment* env = nullptr;
  Clock* clock = nullptr;
  Archiver* archiver = nullptr;
  // Lines for standard output and standard error besides the screen
  // (diagnostics.h); none are kept when null.
  ProgramMessages* messages = nullptr;
};

// File operations on DOS paths. Those giving a DOS error number or a
// FileFailure give 0 on success; a drive that does not exist gives
// kPathNotFound. A failure is told where it is met, FileAndReason
// (diagnostics.h) saying why from the FileFailure.
std::unique_ptr<TextReader> OpenTextForReading(Platform& sys, std::string_view dos_path,
                                               FileFailure& failure);
std::unique_ptr<TextWriter> OpenTextForWriting(Platform& sys, std::string_view dos_path,
                                               WriteMode mode, FileFailure& failure);
// As above, where only the DOS number matters.
std::unique_ptr<TextReader> OpenTextForReading(Platform& sys, std::string_view dos_path,
                                               int& dos_error);
std::unique_ptr<TextWriter> OpenTextForWriting(Platform& sys, std::string_view dos_path,
                                               WriteMode mode, int& dos_error);
// As above, but a failure throws IoFailure, which carries the FileFailure.
std::unique_ptr<TextReader> OpenTextForReadingOrFail(Platform& sys, std::string_view dos_path);
std::unique_ptr<TextWriter> OpenTextForWritingOrFail(Platform& sys, std::string_view dos_path,
                                                     WriteMode mode);
bool CanOpenForReading(Platform& sys, std::string_view dos_path);
FileFailure RemoveFile(Platform& sys, std::string_view dos_path);
// Puts `from` in the place of `to` as FileSystem::Replace does.
int ReplaceFile(Platform& sys, std::string_view from, std::string_view to);
// Copies the bytes of a file over another, which is replaced whole.
int CopyFile(Platform& sys, std::string_view from, std::string_view to);
std::optional<std::uint64_t> FileSizeOf(Platform& sys, std::string_view dos_path);
// The host path of a DOS path, for messages and tools; empty for a missing drive.
std::string HostPath(Platform& sys, std::string_view dos_path);

// The program directory, which holds the configuration and the error files:
// the directory of the program file when it was started by a path, else the
// first directory of the working directory and PATH that holds
// `program_name`; empty when none.
std::string FindProgramFileDirectory(Platform& sys, std::string_view argv0);

}  // namespace os
