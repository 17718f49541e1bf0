// Archiving at the change of month: the old log (and in the Export pass the
// bulletins) into MVmmddyy.ZIP, the log shortened to the new month.
#pragma once

#include <string>
#include <string_view>

#include "platform/process_runner.h"

struct RunContext;

// Called by the scanner with WorkLine holding the new month's first line and
// CallerLogFile just after it; returns with CallerLogFile open at the top of
// the new log.
void RollOver(RunContext& ctx);
RunResult RunArchiver(RunContext& ctx, std::string_view archive, std::string_view file);
// True when the log was added to the archive (started, exit code 0).
bool ArchiveCallerLog(RunContext& ctx, std::string_view archive);
bool ArchiveBulletins(RunContext& ctx, std::string_view archive);
