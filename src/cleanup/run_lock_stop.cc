#include "cleanup/run_lock_stop.h"

#include <string>

#include "cleanup/cleanup_banner.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "os/run_lock.h"
#include "text/text_helpers.h"

void TakeRunLockOrStop(CleanupContext& ctx) {
  ctx.Lock = TakeRunLock(ctx.sys, ctx.LogPath, ctx.RunLockWait);
  if (!ctx.Lock.busy) return;
  Con(ctx).GoTo(1, ctx.StatusRow);
  WriteLineColoured(ctx.Out, 10, std::string(kBusyLockScreenFirst) + ctx.LogPath);
  WriteLineColoured(ctx.Out, 140, std::string(kBusyLockScreenSecond) + Blanks(32));
  Con(ctx).GoTo(1, ctx.StatusRow + 2);
  DrawCleanupBanner(ctx, false);
  Report(ctx.sys, BusyLockMessage(ctx.Lock, ctx.RunLockWait));
  throw ProgramExit{kRunLockStatus};
}
