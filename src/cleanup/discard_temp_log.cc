#include "cleanup/discard_temp_log.h"

#include "os/failures.h"

namespace cleanup {

void DiscardTempLog(CleanupContext& ctx) {
  if (!ctx.TempLogFile) return;
  try {
    ctx.TempLogFile->Close();
  } catch (const os::IoFailure&) {
    // Its content is thrown away anyway.
  }
  ctx.TempLogFile.reset();
  os::RemoveFile(ctx.sys, TempLogPath(ctx));
}

}  // namespace cleanup
