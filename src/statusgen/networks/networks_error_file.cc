/*
 * Adds one record to the networks list's error file and reports the same problem through the
 * program's messages. The repeat check comes first, so a message already recorded in this run
 * gives neither.
 */
#include "statusgen/networks/networks_error_file.h"

#include <memory>
#include <string>

#include "os/diagnostics.h"
#include "os/platform.h"
#include "statusgen/once_per_run.h"
#include "statusgen/run_context.h"

namespace statusgen {

namespace {
const std::string kSeparator(62, '*');
}

void AppendNetworksListError(RunContext& ctx, std::string_view list_file) {
  const std::string name = ctx.ProgramDir + "GORVENT.ERR";
  if (!FirstRecordThisRun(ctx, name)) return;
  os::ReportRecord(ctx.sys, ctx.Problem, ctx.ErrorMessage.view());
  // Asked before the file is opened, because opening for appending creates it and the answer would
  // then be yes each time.
  const bool exists = os::CanOpenForReading(ctx.sys, name);
  std::unique_ptr<os::TextWriter> file =
      os::OpenTextForWritingOrFail(ctx.sys, name, os::WriteMode::kAppend);
  if (!exists) file->WriteLine(kSeparator);
  file->WriteLine("Error on: " + ctx.TodayDate + " - " + ctx.StartTime);
  file->WriteLine(ctx.NetworkName);
  file->WriteLine(ctx.ErrorMessage);
  file->WriteLine("USE NO SPACES in IMPORT:/EXPORT: lines!");
  file->WriteLine("Vital! Check contents of " + std::string(list_file) + " for valid entries!");
  file->WriteLine(kSeparator);
  file->Close();
}

}  // namespace statusgen
