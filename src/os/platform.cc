/*
 * Carries out file operations on DOS paths: ResolveDosPath turns the path into a host path, sys.fs
 * does the work, and a host error number is mapped to a DOS one where the caller gets a number. A
 * path that does not resolve ends the operation before it is tried. The opening functions build on
 * the two that fill a FileFailure; the others only change how a failure is told. sys.fs and
 * sys.env must be set before any call. FindProgramFileDirectory stands apart, as it takes a host
 * path or a bare name.
 */
#include "os/platform.h"

#include <cctype>
#include <cerrno>

#include "os/dos_path.h"
#include "os/failures.h"
#include "os/host_names.h"

namespace os {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  // Without this check the subtraction below would wrap around for a text shorter than the ending.
  // For "VESKORAN.EXE" and ".exe" the comparison starts at 12 - 4 = 8.
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char a = text[text.size() - end.size() + i];
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // above 127 can have.
    if (std::tolower(static_cast<unsigned char>(a)) !=
        std::tolower(static_cast<unsigned char>(end[i])))
      return false;
  }
  return true;
}

// A failed open, create or remove on a host path.
FileFailure FailureOn(const std::string& host, int error_number) {
  return {DosErrorForOpen(error_number), host, error_number};
}

}  // namespace

std::unique_ptr<TextReader> OpenTextForReading(Platform& sys, std::string_view dos_path,
                                               FileFailure& failure) {
  std::optional<std::string> host = ResolveDosPath(*sys.fs, *sys.env, dos_path);
  if (!host) {
    // An empty host path and error number 0 mark a failure that came from no file operation.
    failure = {kPathNotFound, "", 0};
    return nullptr;
  }
  int error = 0;
  std::unique_ptr<ByteSource> source = sys.fs->OpenForReading(*host, error);
  if (!source) {
    failure = FailureOn(*host, error);
    return nullptr;
  }
  // Cleared on success, so a FileFailure used for an earlier call keeps nothing of it; the
  // overload giving only a DOS number relies on this for its 0.
  failure = {};
  // The reader is given the DOS path, not the host path, as its name.
  return std::make_unique<TextReader>(std::move(source), std::string(dos_path));
}

// Takes the same steps as the reading form. `mode` is handed on unchanged, so the file system
// decides what becomes of an existing file.
std::unique_ptr<TextWriter> OpenTextForWriting(Platform& sys, std::string_view dos_path,
                                               WriteMode mode, FileFailure& failure) {
  std::optional<std::string> host = ResolveDosPath(*sys.fs, *sys.env, dos_path);
  if (!host) {
    failure = {kPathNotFound, "", 0};
    return nullptr;
  }
  int error = 0;
  std::unique_ptr<ByteSink> sink = sys.fs->OpenForWriting(*host, mode, error);
  if (!sink) {
    failure = FailureOn(*host, error);
    return nullptr;
  }
  failure = {};
  return std::make_unique<TextWriter>(std::move(sink), std::string(dos_path));
}

std::unique_ptr<TextReader> OpenTextForReading(Platform& sys, std::string_view dos_path,
                                               int& dos_error) {
  FileFailure failure;
  std::unique_ptr<TextReader> reader = OpenTextForReading(sys, dos_path, failure);
  dos_error = failure.dos_error;
  return reader;
}

std::unique_ptr<TextWriter> OpenTextForWriting(Platform& sys, std::string_view dos_path,
                                               WriteMode mode, int& dos_error) {
  FileFailure failure;
  std::unique_ptr<TextWriter> writer = OpenTextForWriting(sys, dos_path, mode, failure);
  dos_error = failure.dos_error;
  return writer;
}

// Never returns null, so callers need no check; the exception's text names the DOS path.
std::unique_ptr<TextReader> OpenTextForReadingOrFail(Platform& sys, std::string_view dos_path) {
  FileFailure failure;
  std::unique_ptr<TextReader> reader = OpenTextForReading(sys, dos_path, failure);
  if (!reader) throw IoFailure(failure, "opening " + std::string(dos_path));
  return reader;
}

std::unique_ptr<TextWriter> OpenTextForWritingOrFail(Platform& sys, std::string_view dos_path,
                                                     WriteMode mode) {
  FileFailure failure;
  std::unique_ptr<TextWriter> writer = OpenTextForWriting(sys, dos_path, mode, failure);
  if (!writer) throw IoFailure(failure, "creating " + std::string(dos_path));
  return writer;
}

bool CanOpenForReading(Platform& sys, std::string_view dos_path) {
  int error = 0;
  // Really opens the file, and the temporary reader is destroyed at the end of this statement, so
  // no handle stays open.
  return OpenTextForReading(sys, dos_path, error) != nullptr;
}

FileFailure RemoveFile(Platform& sys, std::string_view dos_path) {
  std::optional<std::string> host = ResolveDosPath(*sys.fs, *sys.env, dos_path);
  if (!host) return {kPathNotFound, "", 0};
  const int error = sys.fs->Remove(*host);
  return error == 0 ? FileFailure{} : FailureOn(*host, error);
}

int ReplaceFile(Platform& sys, std::string_view from, std::string_view to) {
  std::optional<std::string> host_from = ResolveDosPath(*sys.fs, *sys.env, from);
  std::optional<std::string> host_to = ResolveDosPath(*sys.fs, *sys.env, to);
  // Both paths are resolved before anything is changed, so a missing drive on either side leaves
  // both files alone.
  if (!host_from || !host_to) return kPathNotFound;
  // No identity is passed, so the caller does not ask for a check that `to` is still a file read
  // earlier.
  int error = sys.fs->Replace(*host_from, *host_to, std::nullopt);
  return error == 0 ? 0 : DosErrorForOpen(error);
}

int CopyFile(Platform& sys, std::string_view from, std::string_view to) {
  std::optional<std::string> host_from = ResolveDosPath(*sys.fs, *sys.env, from);
  std::optional<std::string> host_to = ResolveDosPath(*sys.fs, *sys.env, to);
  if (!host_from || !host_to) return kPathNotFound;
  int error = 0;
  // The source is opened first: when it cannot be read, the target is never opened.
  std::unique_ptr<ByteSource> source = sys.fs->OpenForReading(*host_from, error);
  if (!source) return DosErrorForOpen(error);
  std::unique_ptr<ByteSink> sink = sys.fs->OpenForWriting(*host_to, WriteMode::kReplace, error);
  if (!sink) return DosErrorForOpen(error);
  char buffer[1 << 14];
  for (;;) {
    std::ptrdiff_t count = source->Read(buffer, sizeof buffer);
    // Read reports an error as a negative number: -5 stands for error number 5. Zero is the end of
    // the file.
    if (count < 0) return DosErrorForRead(static_cast<int>(-count));
    if (count == 0) break;
    error = sink->Write(buffer, static_cast<std::size_t>(count));
    if (error != 0) return DosErrorForWrite(error);
  }
  // The close is checked like a write, because a replacement takes effect only then; an error here
  // means the copy failed although all bytes were accepted.
  error = sink->Close();
  return error == 0 ? 0 : DosErrorForWrite(error);
}

std::optional<std::uint64_t> FileSizeOf(Platform& sys, std::string_view dos_path) {
  std::optional<std::string> host = ResolveDosPath(*sys.fs, *sys.env, dos_path);
  // Callers cannot tell a missing drive from a file without a size: both give nullopt.
  if (!host) return std::nullopt;
  return sys.fs->FileSize(*host);
}

std::string HostPath(Platform& sys, std::string_view dos_path) {
  return ResolveDosPath(*sys.fs, *sys.env, dos_path).value_or("");
}

std::string FindProgramFileDirectory(Platform& sys, std::string_view argv0) {
  std::string program(argv0);
  // Any separator in argv0 means the program was started by a path, and PATH is then not
  // consulted.
  std::size_t slash = program.find_last_of(kHostSeparators);
  if (slash != std::string::npos) {
    // For "/veskoran" the separator is at 0 and the part before it is empty, so the root is named
    // outright.
    std::string dir = slash == 0 ? "/" : program.substr(0, slash);
    // "C:\veskoran.exe": the drive's root, not its current directory.
    if (dir.size() == 2 && dir[1] == ':' && kHostDriveLetters) dir += '/';
    return sys.fs->FullPath(dir).value_or(dir);
  }
  // Started by its bare name: the file's name has the system's suffix.
  if (!kProgramSuffix.empty() && !EndsWithIgnoringCase(program, kProgramSuffix)) {
    program += kProgramSuffix;
  }
  std::vector<std::string> dirs{sys.fs->CurrentDirectory()};
  std::string path = sys.env->Get("PATH").value_or("");
  std::size_t pos = 0;
  // The `<=` lets an empty last entry count. With ':' as separator, "/a:" gives "/a" at 0, then ""
  // at 3, which equals the size; an empty entry means the working directory. An unset PATH gives
  // one such entry.
  while (pos <= path.size()) {
    std::size_t next = path.find(kSearchPathSeparator, pos);
    if (next == std::string::npos) next = path.size();
    std::string dir = path.substr(pos, next - pos);
    dirs.push_back(dir.empty() ? "." : dir);
    pos = next + 1;
  }
  for (const std::string& dir : dirs) {
    std::string candidate = dir + "/" + program;
    // Directories are tried in order and the first match wins; a directory that bears the
    // program's name is passed over.
    if (sys.fs->IsRegularFile(candidate)) return sys.fs->FullPath(dir).value_or(dir);
  }
  return {};
}

}  // namespace os
