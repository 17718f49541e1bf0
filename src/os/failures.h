// How a run of either program fails, in one way.
//
// - Where a failure is met, its words are set for the screen and the error
//   file (the record's ErrorMessage, in the program's own terms) and for
//   standard error (the record's Problem: what went wrong in plain words,
//   with the host path and the system's reason, diagnostics.h). A failed
//   open, create or remove gives a FileFailure: its DOS number, the host
//   path it was on and the system's error number. The caller keeps that
//   value (or puts it in the IoFailure it throws) and hands it to
//   FileAndReason where the failure is told; nothing of it is kept on the
//   side, so a reason always belongs to the call that failed. Where only a
//   DOS number comes back (`int& dos_error`, a return value), the reason
//   told is what the file system shows of the file.
// - A failure the run goes on after is recorded there and then (the error
//   file and one line on standard error); a stop shows its message, records
//   it and throws ProgramExit with the exit status.
// - A file failure that no rule handles throws IoFailure (DOS number, what
//   was done to which file, and the system's error number or the failed
//   open's FileFailure); a count sum
//   beyond 32 bits throws ArithmeticOverflow; the user's break UserBreak;
//   memory that cannot be had std::bad_alloc.
// - All of them unwind to one place, RunToEnd, which turns each into a
//   RunEnd: the exit status and what ended the run. Each program words the
//   consequence on its screen and standard error from that value (veskoran's
//   RunWithEveryEnd, drimblet's RunCleanup and its exit handler), each with
//   the exit statuses its man page documents: a DOS number, 215 for a sum,
//   255 for a break in both; memory that cannot be had is 203 for drimblet
//   (its exit handler's record) and, for veskoran, whose statuses have no
//   such number, a fatal stop with its message, record and status 1.
// - The terminal is restored by the console itself when main lets go of it
//   (ProcessConsole, process_console.h), after RunToEnd returned or while
//   anything else unwinds: exactly once, in both programs the same way.
// - Standard error's lines are kept and printed after the final screen.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace os {

// DOS-style error numbers, which are also the exit statuses of unhandled
// file failures.
enum DosError : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kReadError = 100,
  kWriteError = 101,
  kFileNotOpen = 103,
};

// Exit status of a run that found another run of either program working
// on the same caller log (sysexits' "temporary failure, try again").
constexpr int kRunLockStatus = 75;
// Exit status of memory that cannot be had (203, a DOS program's heap overflow).
constexpr int kOutOfMemoryStatus = 203;
// Exit status of a count sum that leaves the signed 32-bit range.
constexpr int kArithmeticOverflowStatus = 215;
// Exit status after the user's break (SIGINT, SIGTERM, SIGHUP, SIGQUIT).
constexpr int kUserBreakStatus = 255;

// The DOS number for a failed open, create, remove or rename (errno value in).
int DosErrorForOpen(int error_number);
// The DOS number for a failed read or write.
int DosErrorForRead(int error_number);
int DosErrorForWrite(int error_number);
// A short English description of a DOS number ("file not found", ...).
std::string DosErrorText(int dos_error);

// A failed file call as a value: its DOS number, the host path it was on
// (empty when the DOS path did not resolve) and the system's error number
// (0 when none was given). A dos_error of 0 is no failure.
struct FileFailure {
  int dos_error = 0;
  std::string host_path;
  int system_error = 0;
};

// A stop of the program with an exit status; whatever had to be shown or
// recorded was done before it was thrown.
struct ProgramExit {
  int status;
};

// A file failure that no rule handles: the program ends with `code`.
struct IoFailure : std::runtime_error {
  IoFailure(int dos_code, const std::string& what) : std::runtime_error(what), code(dos_code) {}
  // With the system's error number, for saying why.
  IoFailure(int dos_code, const std::string& what, int error_number)
      : std::runtime_error(what), code(dos_code), system_error(error_number) {}
  // From a failed open, create or remove of the file it names, whose reason
  // is told as FileAndReason tells it.
  IoFailure(const FileFailure& failure, const std::string& what)
      : std::runtime_error(what), code(failure.dos_error), cause(failure) {}
  int code;
  int system_error = 0;
  FileFailure cause;
};

// A count sum beyond the signed 32-bit range.
struct ArithmeticOverflow : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The user's break arrived.
struct UserBreak {};

// How a run ended: its exit status and what ended it, with the failure's
// own words where the program shows them.
struct RunEnd {
  enum class Kind {
    kComplete,     // the run's own status: 0, or what an option gave
    kStop,         // ProgramExit: shown and recorded before it was thrown
    kFileFailure,  // IoFailure: status is its DOS number
    kArithmeticOverflow,
    kOutOfMemory,
    kUserBreak,
  };
  Kind kind = Kind::kComplete;
  int status = 0;
  std::optional<IoFailure> file_failure;  // for kFileFailure
  std::string overflow;                   // for kArithmeticOverflow: which sum
};

// Runs `run`, which returns the status of a run that was not stopped, and
// turns every early end above into its RunEnd.
RunEnd RunToEnd(const std::function<int()>& run);

}  // namespace os
