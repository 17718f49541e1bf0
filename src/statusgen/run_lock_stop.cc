/*
 * Takes the run lock for the caller log and, if it comes back busy, tells the user on screen and
 * through os::Report before ending the run.
 */
#include "statusgen/run_lock_stop.h"

#include <string>

#include "console/banner.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "os/run_lock.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

void TakeRunLockOrStop(RunContext& ctx) {
  // Stored before the test, since BusyLockMessage below reads ctx.Lock too.
  ctx.Lock = os::TakeRunLock(ctx.sys, ctx.CallerLogPath, ctx.RunLockWait);
  if (!ctx.Lock.busy) return;
  Con(ctx).GoTo(1, ctx.StatusRow);
  console::WriteLineColoured(ctx.Out, 14,
                             std::string(os::kBusyLockScreenFirst) + ctx.CallerLogPath);
  console::WriteLineColoured(ctx.Out, 140,
                             std::string(os::kBusyLockScreenSecond) + text::Blanks(32));
  console::DrawBanner(ctx.Out);
  os::Report(ctx.sys, os::BusyLockMessage(ctx.Lock, ctx.RunLockWait));
  // Thrown, not returned: a normal return means ctx.Lock is not busy.
  throw os::ProgramExit{os::kRunLockStatus};
}

}  // namespace statusgen
