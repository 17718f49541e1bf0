#include "statusgen/fatal_stop.h"

#include "console/banner.h"
#include "os/failures.h"
#include "text/text_helpers.h"
#include "statusgen/error_log.h"
#include "statusgen/run_context.h"

void FatalStop(RunContext& ctx) {
  Con(ctx).GoTo(1, ctx.StatusRow);
  WriteLineColoured(ctx.Out, 14, "   " + ctx.ErrorMessage);
  WriteLineColoured(ctx.Out, 140, "   Program Terminated!" + Blanks(43));
  DrawBanner(ctx.Out);
  ctx.CallerLogFile.reset();
  AppendErrorRecord(ctx);
  throw ProgramExit{1};
}
