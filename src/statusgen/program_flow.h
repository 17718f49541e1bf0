// The status generator from start-up to the closing summary.
#pragma once

struct RunContext;

void StartUp(RunContext& ctx);
void FindProgramDir(RunContext& ctx);
void RunPass(RunContext& ctx);
// The whole run; returns the exit status of a complete run (0). Stops throw.
int RunStatusGenerator(RunContext& ctx);
