/*
 * Shows the message from StatusRow down, closes the caller log, appends the error record and only
 * then throws os::ProgramExit with status 1, which unwinds the callers.
 */
#include "statusgen/fatal_stop.h"

#include "console/banner.h"
#include "os/failures.h"
#include "statusgen/error_log.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

void FatalStop(RunContext& ctx) {
  Con(ctx).GoTo(1, ctx.StatusRow);
  console::WriteLineColoured(ctx.Out, 14, "   " + ctx.ErrorMessage);
  console::WriteLineColoured(ctx.Out, 140, "   Program Terminated!" + text::Blanks(43));
  console::DrawBanner(ctx.Out);
  ctx.CallerLogFile.reset();
  AppendErrorRecord(ctx);
  throw os::ProgramExit{1};
}

}  // namespace statusgen
