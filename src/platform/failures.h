// How a run ends early. Stops and unhandled file failures unwind to main as
// exceptions carrying the exit status, so the guards in main run exactly once.
#pragma once

#include <stdexcept>
#include <string>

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
  int code;
  int system_error = 0;
};

// A count sum beyond the signed 32-bit range.
struct ArithmeticOverflow : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The user's break arrived.
struct UserBreak {};
