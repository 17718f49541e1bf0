#include "cleanup/run_lock_stop.h"

#include <cstdio>
#include <string>

#include "cleanup/cleanup_banner.h"
#include "platform/failures.h"
#include "platform/text_helpers.h"

void TakeRunLockOrStop(CleanupContext& ctx) {
  ctx.Lock = TakeRunLock(ctx.sys, ctx.LogPath, ctx.RunLockWait);
  if (!ctx.Lock.busy) return;
  Con(ctx).GoTo(1, ctx.StatusRow);
  WriteLineColoured(ctx.Out, 10, "   Another run is working on " + ctx.LogPath);
  WriteLineColoured(ctx.Out, 140, "   Nothing done, try again later!" + Blanks(32));
  Con(ctx).GoTo(1, ctx.StatusRow + 2);
  DrawCleanupBanner(ctx, false);
  std::fprintf(stderr,
               "drimblet: another run is working on the caller log: \"%s\": its directory "
               "stayed locked for %lld seconds\n",
               ctx.Lock.directory.c_str(), static_cast<long long>(ctx.RunLockWait.count() / 1000));
  throw ProgramExit{kRunLockStatus};
}
