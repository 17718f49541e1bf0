#include "statusgen/run_lock_stop.h"

#include <cstdio>
#include <string>

#include "console/banner.h"
#include "platform/failures.h"
#include "platform/text_helpers.h"
#include "statusgen/run_context.h"

void TakeRunLockOrStop(RunContext& ctx) {
  ctx.Lock = TakeRunLock(ctx.sys, ctx.CallerLogPath, ctx.RunLockWait);
  if (!ctx.Lock.busy) return;
  Con(ctx).GoTo(1, ctx.StatusRow);
  WriteLineColoured(ctx.Out, 14, "   Another run is working on " + ctx.CallerLogPath);
  WriteLineColoured(ctx.Out, 140, "   Nothing done, try again later!" + Blanks(32));
  DrawBanner(ctx.Out);
  std::fprintf(stderr,
               "veskoran: another run is working on the caller log: \"%s\": its directory "
               "stayed locked for %lld seconds\n",
               ctx.Lock.directory.c_str(), static_cast<long long>(ctx.RunLockWait.count() / 1000));
  throw ProgramExit{kRunLockStatus};
}
