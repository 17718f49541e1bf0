/*
 * Takes the run lock or leaves by an exception, so a caller goes on only when the lock is not
 * busy; the screen is finished before the report.
 */
#include "cleanup/run_lock_stop.h"

#include <string>

#include "cleanup/cleanup_banner.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "os/run_lock.h"
#include "text/text_helpers.h"

namespace cleanup {

void TakeRunLockOrStop(CleanupContext& ctx) {
  ctx.Lock = os::TakeRunLock(ctx.sys, ctx.LogPath, ctx.RunLockWait);
  if (!ctx.Lock.busy) return;
  Con(ctx).GoTo(1, ctx.StatusRow);
  console::WriteLineColoured(ctx.Out, 10, std::string(os::kBusyLockScreenFirst) + ctx.LogPath);
  console::WriteLineColoured(ctx.Out, 140,
                             std::string(os::kBusyLockScreenSecond) + text::Blanks(32));
  // The two lines above fill StatusRow and the next row.
  Con(ctx).GoTo(1, ctx.StatusRow + 2);
  DrawCleanupBanner(ctx, false);
  os::Report(ctx.sys, os::BusyLockMessage(ctx.Lock, ctx.RunLockWait));
  throw os::ProgramExit{os::kRunLockStatus};
}

}  // namespace cleanup
