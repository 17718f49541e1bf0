/*
 * Puts an error record in two places: first on standard error, then at the end of the error file
 * in the program directory. Reporting comes first, so the message is out even when the file cannot
 * be opened. AppendErrorRecordOnce only puts a once-per-run check in front of AppendErrorRecord,
 * which does the writing.
 */
#include "statusgen/error_log.h"

#include "os/diagnostics.h"
#include "os/failures.h"
#include "statusgen/configuration_file_name.h"
#include "statusgen/once_per_run.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

const std::string kSeparator(62, '*');

std::string ErrorFileName(const RunContext& ctx) { return ctx.ProgramDir + "VESKORAN.ERR"; }

}  // namespace

void AppendErrorRecordOnce(RunContext& ctx) {
  if (FirstRecordThisRun(ctx, ErrorFileName(ctx))) AppendErrorRecord(ctx);
}

void AppendErrorRecord(RunContext& ctx) {
  const std::string name = ErrorFileName(ctx);
  os::ReportRecord(ctx.sys, ctx.Problem, ctx.ErrorMessage.view());
  // Has to be asked before the open below, because opening for append creates the file. The answer
  // decides on the opening separator: each record ends with one, so only a new file needs one in
  // front.
  bool exists = os::FileSizeOf(ctx.sys, name).has_value() || os::CanOpenForReading(ctx.sys, name);
  // Error files are only ever appended to.
  std::unique_ptr<os::TextWriter> file =
      os::OpenTextForWritingOrFail(ctx.sys, name, os::WriteMode::kAppend);
  if (!exists) file->WriteLine(kSeparator);
  file->WriteLine("Error on: " + ctx.TodayDate + " - " + ctx.StartTime);
  file->WriteLine(ctx.NetworkName.empty() ? std::string("Network Name Unknown!")
                                          : ctx.NetworkName.str());
  file->WriteLine(ctx.ErrorMessage);
  if (!ctx.Arguments.empty()) {
    text::ShortText<79> argument = text::UpperCase(ctx.Arguments[0]);
    file->WriteLine("Command Line: VESKORAN " + argument);
    if (os::CanOpenForReading(ctx.sys, ConfigurationFileName(ctx))) {
      file->WriteLine("Vital! Check contents of " + argument + " for valid entries!");
    } else {
      file->WriteLine("File not found: " + argument + "! Is this a valid configuration file?");
    }
  } else {
    file->WriteLine("No configuration file used, example: VESKORAN VESKORAN.CFG");
  }
  file->WriteLine(kSeparator);
  file->Close();
}

}  // namespace statusgen
