/*
 * Appends one record about the current ErrorMessage to VESKORAN.ERR in the program directory,
 * after handing Problem to ReportRecord. Date, time, network name and argument come from the
 * context, so the caller sets the two messages first. Each record ends with a separator and only a
 * new file starts with one, so neighbouring records share a single line of stars.
 */
#include "statusgen/error_log.h"

#include "platform/diagnostics.h"
#include "platform/failures.h"
#include "platform/text_helpers.h"
#include "statusgen/configuration.h"
#include "statusgen/run_context.h"

namespace {
const std::string kSeparator(62, '*');
}

void AppendErrorRecord(RunContext& ctx) {
  ReportRecord(ctx.sys, ctx.Problem, ctx.ErrorMessage.view());
  std::string name = ctx.ProgramDir + "VESKORAN.ERR";
  // Asked before the append open, which creates the file and would make the answer always true.
  bool exists = FileSizeOf(ctx.sys, name).has_value() || CanOpenForReading(ctx.sys, name);
  // Error files are only ever appended to.
  std::unique_ptr<TextWriter> file = OpenTextForWritingOrFail(ctx.sys, name, WriteMode::kAppend);
  if (!exists) file->WriteLine(kSeparator);
  file->WriteLine("Error on: " + ctx.TodayDate + " - " + ctx.StartTime);
  file->WriteLine(ctx.NetworkName.empty() ? std::string("Network Name Unknown!")
                                          : ctx.NetworkName.str());
  file->WriteLine(ctx.ErrorMessage);
  if (!ctx.Arguments.empty()) {
    ShortText<79> argument = UpperCase(ctx.Arguments[0]);
    file->WriteLine("Command Line: VESKORAN " + argument);
    // Tests the name the program really opens, ProgramDir included, while the record shows the
    // upper-cased argument.
    if (CanOpenForReading(ctx.sys, ConfigurationFileName(ctx))) {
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
