// What a run says besides its screen: one line on standard error for every
// stop and every error record, in plain words, naming the host path and the
// system's reason, e.g.
//   veskoran: cannot open the caller log "/srv/bbs/c/PCB/CALLER.LOG": No such file or directory
// and the few lines an option prints on standard output. They are kept
// until the program ends and printed after its final screen, so that on a
// terminal they never land inside it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "os/failures.h"
#include "os/platform.h"

namespace os {

struct ProgramMessages {
  std::string program;              // "veskoran", "drimblet"
  std::vector<std::string> output;  // for standard output
  std::vector<std::string> errors;  // for standard error, without the name
};

// Prints the output lines to `out`, then each error as "program: line" to `err`.
void PrintProgramMessages(const ProgramMessages& messages, std::FILE* out, std::FILE* err);

// One line for standard error / standard output.
void Report(Platform& sys, std::string_view line);
void PrintOutputLine(Platform& sys, std::string_view line);

// The line of a stop or a record: `problem` when the caller said what went
// wrong in plain words (it is cleared then, as it is told once), else the
// record's own message.
void ReportRecord(Platform& sys, std::string& problem, std::string_view message);

// A file named by a DOS path, for a message: its host path in quotes (so
// blanks show) and the reason it cannot be used: the system's words for
// `failure` (the failed call on that file), else that it does not exist; a
// directory on the way that does not exist; or the drive letter that has no
// DOS_DRIVE_ variable and how to give it one.
std::string FileAndReason(Platform& sys, std::string_view dos_path, const FileFailure& failure);
// As above, for a file whose failed call gave no system's reason.
std::string FileAndReason(Platform& sys, std::string_view dos_path);
// An unhandled file failure in plain words: its number, what was done to
// which file ("file error 5 (access denied) creating "/x/Y": Permission denied").
std::string DescribeFileFailure(Platform& sys, const IoFailure& failure);
// The host path of a DOS path in quotes, or the DOS path when its drive is
// not mapped.
std::string QuotedHostPath(Platform& sys, std::string_view dos_path);

}  // namespace os
