// Archiving at the change of month: the old log (and in the Export pass the
// bulletins) into MVmmddyy.ZIP, the log shortened to the new month.
#pragma once

#include <string>
#include <string_view>

#include "platform/process_runner.h"

struct RunContext;

// Called by the scanner with WorkLine holding the new month's first line and
// CallerLogFile just after it. True when the old log was archived and
// replaced by the new one: CallerLogFile is then open at the top of the new
// log. False when the archiver did not add the log: the log is left as it
// was, the temporary file removed, and CallerLogFile open just after the
// new month's first line again, with LineCounter as it was at the call.
bool RollOver(RunContext& ctx);

// WorkDir + "MV" + mmddyy of TodayDate + ".ZIP".
std::string ArchiveName(const RunContext& ctx);
// WorkDir + "MAIL.$$$".
std::string RollOverTempName(const RunContext& ctx);

// zip -q -j -9 ARCHIVE FILE, by host paths, waited for.
RunResult RunArchiver(RunContext& ctx, std::string_view archive, std::string_view file);
// True when the log was added to the archive (started, exit code 0);
// otherwise the "Unable to perform archive procedure on " record.
bool ArchiveCallerLog(RunContext& ctx, std::string_view archive);
// The three bulletins, judged by the last one's outcome.
bool ArchiveBulletins(RunContext& ctx, std::string_view archive);
