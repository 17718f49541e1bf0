// The status generator's part of "one run at a time per caller log"
// (os/run_lock.h).
#pragma once

namespace statusgen {

struct RunContext;

// Takes the lock for CallerLogPath into ctx.Lock. When another run keeps
// it for the whole wait: the message on the status row and on standard
// error, and the end with kRunLockStatus, having written nothing (no
// error record either: the other run is not a fault of this board).
void TakeRunLockOrStop(RunContext& ctx);

}  // namespace statusgen
