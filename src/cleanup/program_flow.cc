#include "cleanup/program_flow.h"

#include <new>

#include "cleanup/exit_handler.h"
#include "cleanup/filter_pass.h"
#include "cleanup/size_report.h"
#include "cleanup/start_up.h"
#include "cleanup/summary_table.h"
#include "platform/failures.h"

namespace {
// Turbo Pascal's number for a failed allocation, for an out-of-memory end.
constexpr int kHeapOverflowStatus = 203;
}  // namespace

void CleanupMainSequence(CleanupContext& ctx) {
  Console& con = Con(ctx);
  CleanupStartUp(ctx);

  ctx.ExportPass = true;
  ctx.CountMarker = kExportMarker;
  FilterPass(ctx);

  if (ctx.OnlyToday) {
    con.GoTo(33, ctx.StatusRow);
    WriteColoured(ctx.Out, 12, "Only Today's data in log");
  } else {
    ctx.StartLines += ctx.LineCounter;
    ctx.LineCounter = 0;
    ZeroSummaryCounts(ctx.Summary);
    if (ctx.MonthChanged) {
      con.GoTo(3, ctx.StatusRow);
      WriteColoured(ctx.Out, 12, "Log Rollover required: ");
      WriteColoured(ctx.Out, 14, ShownLogPath(ctx));
      con.ClearToEndOfLine();
    } else {
      ctx.ExportPass = false;
      ctx.CallerLogFile = OpenTextForReadingOrFail(ctx.sys, ctx.LogPath);
      ctx.CountMarker = kImportMarker;
      con.GoTo(33, ctx.StatusRow);
      con.ClearToEndOfLine();
      FilterPass(ctx);

      if (ctx.StartLines != 0 && !ctx.StartSizeText.empty()) {
        GetLogSize(ctx);
        ctx.EndSizeText = ctx.WorkLine;
      }
      con.GoTo(3, ctx.StatusRow);
      WriteColoured(ctx.Out, 15, "All finished working on ");
      WriteColoured(ctx.Out, 12, ShownLogPath(ctx));
      con.ClearToEndOfLine();
      if (ctx.EndLines > 0 && !ctx.StartSizeText.empty()) SizeReport(ctx);
    }
  }

  // Four rows below the last text, scrolling when the screen ends there.
  ctx.StatusRow = con.Row();
  con.GoTo(1, ctx.StatusRow);
  for (int row = 0; row < 4; ++row) con.EndLine();
}

int RunCleanup(CleanupContext& ctx) {
  int status = 0;
  try {
    CleanupMainSequence(ctx);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  } catch (const IoFailure& failure) {
    status = failure.code;
  } catch (const UserBreak&) {
    status = kUserBreakStatus;
  } catch (const ArithmeticOverflow&) {
    status = kArithmeticOverflowStatus;
  } catch (const std::bad_alloc&) {
    status = kHeapOverflowStatus;
  }
  CleanupExitHandler(ctx, status);
  return status;
}
