// VESKORAN.ERR: the status generator's append-only error file.
#pragma once

namespace statusgen {

struct RunContext;

// Appends one record with the current ErrorMessage and says it on standard
// error (the plain words of Problem when set).
void AppendErrorRecord(RunContext& ctx);
// The same for a problem the run goes on after and may meet again in the
// other pass: only the first time this run meets it (once_per_run.h).
void AppendErrorRecordOnce(RunContext& ctx);

}  // namespace statusgen
