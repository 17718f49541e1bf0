// The ten-line configuration file, the help screen, and a missing caller log.
#pragma once

#include <string>

struct RunContext;

void ReadConfiguration(RunContext& ctx);
[[noreturn]] void ShowSyntaxAndStop(RunContext& ctx);
// The help screen alone (--help).
void ShowSyntaxHelp(RunContext& ctx);
[[noreturn]] void ReportMissingCallerLog(RunContext& ctx);
// The name the configuration file is opened by: the argument upper-cased,
// with ProgramDir in front when it has no directory part.
std::string ConfigurationFileName(const RunContext& ctx);
