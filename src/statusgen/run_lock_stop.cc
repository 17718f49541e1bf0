#include "statusgen/run_lock_stop.h"

#include <string>

#include "console/banner.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "os/run_lock.h"
#include "text/text_helpers.h"
#include "statusgen/run_context.h"

void TakeRunLockOrStop(RunContext& ctx) {
  ctx.Lock = TakeRunLock(ctx.sys, ctx.CallerLogPath, ctx.RunLockWait);
  if (!ctx.Lock.busy) return;
  Con(ctx).GoTo(1, ctx.StatusRow);
  WriteLineColoured(ctx.Out, 14, std::string(kBusyLockScreenFirst) + ctx.CallerLogPath);
  WriteLineColoured(ctx.Out, 140, std::string(kBusyLockScreenSecond) + Blanks(32));
  DrawBanner(ctx.Out);
  Report(ctx.sys, BusyLockMessage(ctx.Lock, ctx.RunLockWait));
  throw ProgramExit{kRunLockStatus};
}
