#include "cleanup/cleanup_error_file.h"

#include <string>

#include "os/diagnostics.h"

const char* const kCleanupErrorFileName = "DRIMBLET.ERR";
const std::string kCleanupErrorRule(63, '*');

std::unique_ptr<TextWriter> OpenCleanupErrorFile(CleanupContext& ctx) {
  bool exists = CanOpenForReading(ctx.sys, kCleanupErrorFileName);
  std::unique_ptr<TextWriter> file =
      OpenTextForWritingOrFail(ctx.sys, kCleanupErrorFileName, WriteMode::kAppend);
  if (!exists) file->WriteLine(kCleanupErrorRule);
  return file;
}

void AppendCleanupErrorRecord(CleanupContext& ctx) {
  ReportRecord(ctx.sys, ctx.Problem, ctx.ErrorMessage.view());
  std::unique_ptr<TextWriter> file = OpenCleanupErrorFile(ctx);
  file->WriteLine(ctx.ErrorMessage + ": " + ctx.TodayDate + " - " + ctx.StartTime);
  ShortText<79> subject = LogArgument(ctx);
  if (!HasLogArgument(ctx)) {
    file->WriteLine("No command line option entered");
    file->WriteLine("Example: DRIMBLET [path]logfile.ext");
  } else {
    file->WriteLine("Command Line: DRIMBLET " + subject);
    if (CanOpenForReading(ctx.sys, subject)) {
      file->WriteLine(subject + " was not altered in any way");
    } else {
      file->WriteLine("File not found: " + subject);
      file->WriteLine("Is this a valid [path]log file?");
    }
  }
  file->WriteLine(kCleanupErrorRule);
  file->Close();
}
