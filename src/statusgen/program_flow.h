// The status generator from start-up to the closing summary.
#pragma once

namespace statusgen {

struct RunContext;

// The start of a run: the console's colour and cursor, the date and time
// texts, the program directory, the configuration, the banner, and an empty
// conference table with no dates.
void StartUp(RunContext& ctx);
// ProgramDir := the directory of the program file as a DOS path ending in
// "\", else the variable VESKORAN; a FatalStop when neither gives one.
void FindProgramDir(RunContext& ctx);
// One pass, with CurrentPass, CountMarker and CurrentBulletinPath set: its
// display format, the progress line, the scan of the caller log and the
// pass's bulletin.
void RunPass(RunContext& ctx);
// The Import pass from the Export pass's walk (ctx.Beside, which fits the
// table): as RunPass, with the result taken in place of the scan.
void TakeWalkedPass(RunContext& ctx);
// The whole run; returns the exit status of a complete run (0). Stops throw.
int RunStatusGenerator(RunContext& ctx);
// The whole run with every end handled (RunToEnd, failures.h): stops give
// their status, an unhandled file failure its DOS number, a sum beyond 32
// bits 215, the user's break 255, all three shown on the console and told on
// standard error; memory that cannot be had is a FatalStop (status 1).
int RunStatusGeneratorToEnd(RunContext& ctx);

}  // namespace statusgen
