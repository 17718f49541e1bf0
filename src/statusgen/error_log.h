// VESKORAN.ERR: the status generator's append-only error file.
#pragma once

struct RunContext;

void AppendErrorRecord(RunContext& ctx);
