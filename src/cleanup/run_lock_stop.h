// The clean-up's part of "one run at a time per caller log"
// (os/run_lock.h).
#pragma once

#include "cleanup/cleanup_context.h"

namespace cleanup {

// Takes the lock for LogPath into ctx.Lock. When another run keeps it for
// the whole wait: the message on the status row and on standard error,
// and the end with kRunLockStatus, having written nothing (no record, no
// temporary file; the exit handler shows and records nothing for it).
void TakeRunLockOrStop(CleanupContext& ctx);

}  // namespace cleanup
