#include "cleanup/exit_handler.h"

#include "cleanup/cleanup_banner.h"
#include "cleanup/cleanup_error_file.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "text/text_helpers.h"

namespace cleanup {

namespace {

void ShowAbnormalExit(CleanupContext& ctx, int exit_status) {
  os::Console& con = Con(ctx);
  console::SetColour(ctx.Out, 14);
  con.GoTo(1, ctx.StatusRow);
  con.ClearToEndOfLine();
  con.Write("Abnormal Exit");
  con.EndLine();
  console::SetColour(ctx.Out, 12);
  con.ClearToEndOfLine();
  if (exit_status == os::kUserBreakStatus) {
    con.Write("User Termination");
    con.EndLine();
  } else {
    con.Write("Error: " + text::Decimal(exit_status));
    con.EndLine();
    console::SetColour(ctx.Out, 14);
    con.ClearToEndOfLine();
    con.Write("Please make note of this error and report it!");
    con.EndLine();
  }
  con.ClearToEndOfLine();
  DrawCleanupBanner(ctx, false);
  ctx.StatusRow = con.Row();
}

void RecordAbnormalExit(CleanupContext& ctx, int exit_status) {
  // The catch that ended the run said what happened; else the record's words.
  os::ReportRecord(ctx.sys, ctx.Problem,
                   exit_status == os::kUserBreakStatus
                       ? std::string("User Termination")
                       : "Program Error: " + text::Decimal(exit_status) + " (Abnormal Exit)");
  std::unique_ptr<os::TextWriter> file = OpenCleanupErrorFile(ctx);
  file->WriteLine("Termination Error: " + ctx.TodayDate + " - " + ctx.StartTime);
  if (exit_status == os::kUserBreakStatus) {
    file->WriteLine("User Termination");
  } else {
    file->WriteLine("Program Error: " + text::Decimal(exit_status));
    file->WriteLine("This information should be reported to author");
    file->WriteLine("with as much detail as is possible...");
  }
  file->WriteLine(kCleanupErrorRule);
  file->Close();
}

}  // namespace

void RestoreCursor(CleanupContext& ctx) { Con(ctx).ShowCursor(); }

void CleanupExitHandler(CleanupContext& ctx, int exit_status) {
  if (ctx.IgnoreBreakHook != nullptr) ctx.IgnoreBreakHook();
  // Another run's lock is no failure of this one: its stop said all.
  if (exit_status > 1 && exit_status != os::kRunLockStatus) {
    ShowAbnormalExit(ctx, exit_status);
    try {
      RecordAbnormalExit(ctx, exit_status);
    } catch (const os::IoFailure&) {
      // Nowhere left to report it; the exit status still tells.
    }
  }
  // The temporary file stays on disk after a failure, with what was written.
  ctx.CallerLogFile.reset();
  ctx.TempLogFile.reset();
  console::SetColour(ctx.Out, ctx.Out.SavedTextAttribute);
  Con(ctx).SetAttribute(ctx.Out.SavedTextAttribute);
  RestoreCursor(ctx);
  Con(ctx).EndLine();
}

}  // namespace cleanup
