// The ten-line configuration file, the help screen, and a missing caller log.
#pragma once

struct RunContext;

void ReadConfiguration(RunContext& ctx);
[[noreturn]] void ShowSyntaxAndStop(RunContext& ctx);
// The help screen alone (--help).
void ShowSyntaxHelp(RunContext& ctx);
[[noreturn]] void ReportMissingCallerLog(RunContext& ctx);
