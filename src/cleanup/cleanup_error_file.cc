/*
 * Writes the clean-up's error records: the opener supplies the rule line above the first record,
 * and each record adds the one below itself, so neighbouring records share a rule.
 */
#include "cleanup/cleanup_error_file.h"

#include <string>

#include "os/diagnostics.h"

namespace cleanup {

const char* const kCleanupErrorFileName = "DRIMBLET.ERR";
const std::string kCleanupErrorRule(63, '*');

std::unique_ptr<os::TextWriter> OpenCleanupErrorFile(CleanupContext& ctx) {
  // Asked before the open, because opening for append creates the file and the answer would then
  // come too late.
  bool exists = os::CanOpenForReading(ctx.sys, kCleanupErrorFileName);
  std::unique_ptr<os::TextWriter> file =
      os::OpenTextForWritingOrFail(ctx.sys, kCleanupErrorFileName, os::WriteMode::kAppend);
  if (!exists) file->WriteLine(kCleanupErrorRule);
  return file;
}

void AppendCleanupErrorRecord(CleanupContext& ctx) {
  // Reported before the file is opened, so the problem is still told when that open throws.
  os::ReportRecord(ctx.sys, ctx.Problem, ctx.ErrorMessage.view());
  std::unique_ptr<os::TextWriter> file = OpenCleanupErrorFile(ctx);
  file->WriteLine(ctx.ErrorMessage + ": " + ctx.TodayDate + " - " + ctx.StartTime);
  text::ShortText<79> subject = LogArgument(ctx);
  if (!HasLogArgument(ctx)) {
    file->WriteLine("No command line option entered");
    file->WriteLine("Example: DRIMBLET [path]logfile.ext");
  } else {
    file->WriteLine("Command Line: DRIMBLET " + subject);
    if (os::CanOpenForReading(ctx.sys, subject)) {
      file->WriteLine(subject + " was not altered in any way");
    } else {
      file->WriteLine("File not found: " + subject);
      file->WriteLine("Is this a valid [path]log file?");
    }
  }
  file->WriteLine(kCleanupErrorRule);
  // Closed explicitly, so that a failure to close reaches the caller.
  file->Close();
}

}  // namespace cleanup
