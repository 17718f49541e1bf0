#include "cleanup/discard_temp_log.h"

#include "os/failures.h"

void DiscardTempLog(CleanupContext& ctx) {
  if (!ctx.TempLogFile) return;
  try {
    ctx.TempLogFile->Close();
  } catch (const IoFailure&) {
    // Its content is thrown away anyway.
  }
  ctx.TempLogFile.reset();
  RemoveFile(ctx.sys, TempLogPath(ctx));
}
