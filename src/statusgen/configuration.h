// The ten-line configuration file, the help screen, and a missing caller log.
#pragma once

namespace os {
struct FileFailure;
}  // namespace os

namespace statusgen {

struct RunContext;

void ReadConfiguration(RunContext& ctx);
[[noreturn]] void ShowSyntaxAndStop(RunContext& ctx);
// The help screen alone (--help).
void ShowSyntaxHelp(RunContext& ctx);
// After the caller log's failed open: the empty bulletins and a stop.
[[noreturn]] void ReportMissingCallerLog(RunContext& ctx, const os::FileFailure& failure);

}  // namespace statusgen
