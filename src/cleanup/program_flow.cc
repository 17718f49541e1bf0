/*
 * Runs the clean-up under os::RunToEnd, which turns a stop, a failure or a break into an end with
 * a kind and a status. Options are taken first and may end the run; then one export pass and,
 * unless the log holds only today's data or a month has changed, one import pass work on the
 * shared context. The exit handler comes last, after the kind of end has been put into words in
 * ctx.Problem.
 */
#include "cleanup/program_flow.h"

#include "cleanup/already_clean.h"
#include "cleanup/cleanup_stops.h"
#include "cleanup/dry_run.h"
#include "cleanup/exit_handler.h"
#include "cleanup/filter_pass.h"
#include "cleanup/import_walk.h"
#include "cleanup/rewrite.h"
#include "cleanup/size_report.h"
#include "cleanup/start_up.h"
#include "cleanup/summary_table.h"
#include "os/command_line.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "os/working_directory.h"

namespace cleanup {

void CleanupMainSequence(CleanupContext& ctx) {
  os::Console& con = Con(ctx);
  CleanupStartUp(ctx);

  // ExportPass and CountMarker choose what FilterPass does, so both are set before each of its two
  // calls.
  ctx.ExportPass = true;
  ctx.CountMarker = callerlog::kExportMarker;
  FilterPass(ctx);

  if (ctx.OnlyToday) {
    con.GoTo(33, ctx.StatusRow);
    console::WriteColoured(ctx.Out, 12, "Only Today's data in log");
  } else {
    ctx.StartLines += ctx.LineCounter;
    ctx.LineCounter = 0;
    // Only the counts go back to zero; the area names stay, so an area met only in exports still
    // gets an import line with 0.
    callerlog::ZeroTallyCounts(ctx.Summary);
    if (ctx.MonthChanged) {
      con.GoTo(3, ctx.StatusRow);
      console::WriteColoured(ctx.Out, 12, "Log Rollover required: ");
      console::WriteColoured(ctx.Out, 14, ShownLogPath(ctx));
      con.ClearToEndOfLine();
    } else {
      ctx.ExportPass = false;
      // When the walk does not stand, the log is opened by name a second time, so it is checked to
      // be the same one the first pass read.
      if (!ImportWalkStands(ctx)) {
        // The import pass reads the log again, from the top.
        ctx.CallerLogFile = os::OpenTextForReadingOrFail(ctx.sys, ctx.LogPath);
        CheckLogStillTheOneRead(ctx);
      }
      ctx.CountMarker = callerlog::kImportMarker;
      con.GoTo(33, ctx.StatusRow);
      con.ClearToEndOfLine();
      FilterPass(ctx);

      // A dry run measured the new log before it removed it.
      if (ctx.StartLines != 0 && !ctx.StartSizeText.empty() && !ctx.DryRun) {
        // GetLogSize leaves its text in WorkLine, from where it is kept as the end size for
        // SizeReport.
        GetLogSize(ctx);
        ctx.EndSizeText = ctx.WorkLine;
      }
      con.GoTo(3, ctx.StatusRow);
      console::WriteColoured(ctx.Out, 15,
                             ctx.DryRun ? "Dry run finished on " : "All finished working on ");
      console::WriteColoured(ctx.Out, 12, ShownLogPath(ctx));
      con.ClearToEndOfLine();
      if (ctx.LogAlreadyClean) {
        ShowLogAlreadyClean(ctx);
      } else if (ctx.EndLines > 0 && !ctx.StartSizeText.empty()) {
        SizeReport(ctx);
      }
      if (ctx.DryRun) ShowDryRunFigures(ctx);
    }
  }

  // Four rows below the last text, scrolling when the screen ends there.
  ctx.StatusRow = con.Row();
  con.GoTo(1, ctx.StatusRow);
  for (int row = 0; row < 4; ++row) con.EndLine();
}

namespace {

const char* const kCleanupVersion = "drimblet (Marrowvennik) 2-A";
const char* const kCleanupUsage =
    "usage: drimblet [--help] [--version] [--dry-run] [-C DIR] [path]CALLER";

// The options; false when one of them ends the run with `status`.
bool TakeOptions(CleanupContext& ctx, int& status) {
  os::CommandLine line = os::ParseCommandLine(ctx.Arguments, true);
  // The status is 1 while the options are checked, so each early return up to the change of
  // directory ends the run with 1. It becomes 0 before --version and --help are looked at.
  status = 1;
  if (!line.unknown_option.empty()) {
    os::Report(ctx.sys, "unknown option \"" + line.unknown_option + "\"; " + kCleanupUsage);
    return false;
  }
  if (!line.option_without_value.empty()) {
    os::Report(ctx.sys,
               "option \"" + line.option_without_value + "\" needs a directory; " + kCleanupUsage);
    return false;
  }
  // Before anything else: the log, LOG.$$$ and DRIMBLET.ERR are found from there.
  const std::string not_changed = os::ChangeToDirectories(*ctx.sys.fs, line.directories);
  if (!not_changed.empty()) {
    os::Report(ctx.sys, not_changed);
    return false;
  }
  status = 0;
  if (line.version) {
    os::PrintOutputLine(ctx.sys, kCleanupVersion);
    return false;
  }
  if (line.help) {
    ShowCleanupHelp(ctx);
    return false;
  }
  for (std::size_t i = 1; i < line.operands.size(); ++i) {
    os::Report(ctx.sys, "extra argument \"" + line.operands[i] +
                            "\" ignored: drimblet cleans one caller log");
  }
  ctx.DryRun = line.dry_run;
  // From here on Arguments holds the operands alone, without options.
  ctx.Arguments = line.operands;
  return true;
}

}  // namespace

int RunCleanup(CleanupContext& ctx) {
  const os::RunEnd end = os::RunToEnd([&ctx] {
    int status = 0;
    if (TakeOptions(ctx, status)) CleanupMainSequence(ctx);
    return status;
  });
  // The exit handler shows and records the end; these are its words for
  // standard error.
  switch (end.kind) {
    case os::RunEnd::Kind::kComplete:
    case os::RunEnd::Kind::kStop:
      // Nothing is worded here for these two: after a stop, Problem keeps what the stopping code
      // put there, such as the path clash text of CheckOutputPaths.
      break;
    case os::RunEnd::Kind::kFileFailure:
      ctx.Problem = os::DescribeFileFailure(ctx.sys, *end.file_failure);
      break;
    case os::RunEnd::Kind::kUserBreak:
      ctx.Problem = "interrupted (User Termination); the log is whole, old or cleaned";
      break;
    case os::RunEnd::Kind::kArithmeticOverflow:
      ctx.Problem = "a message count sum goes beyond 2,147,483,647; the log was not cleaned";
      break;
    case os::RunEnd::Kind::kOutOfMemory:
      ctx.Problem = "out of memory; the log was not cleaned";
      break;
  }
  CleanupExitHandler(ctx, end.status);
  return end.status;
}

}  // namespace cleanup
