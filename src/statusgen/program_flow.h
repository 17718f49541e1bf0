// The status generator from start-up to the closing summary.
#pragma once

struct RunContext;

void StartUp(RunContext& ctx);
void FindProgramDir(RunContext& ctx);
void RunPass(RunContext& ctx);
// The whole run; returns the exit status of a complete run (0). Stops throw.
int RunStatusGenerator(RunContext& ctx);
// The whole run with every end handled: stops give their status, an
// unhandled file failure its DOS number, a sum beyond 32 bits 215, the
// user's break 255; the last two and file failures are shown on the console.
int RunStatusGeneratorToEnd(RunContext& ctx);
