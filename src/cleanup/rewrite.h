// The new log. Its whole content is built in the temporary file LOG.$$$
// beside the log, runs of separator lines already shrunk to their first;
// the rewrite forces it to the disk and renames it over the log, so at no
// moment is the log missing or partial.
#pragma once

#include <string_view>

#include "cleanup/cleanup_context.h"
// DiscardTempLog, with which every way out of the rewrite ends.
#include "cleanup/discard_temp_log.h"

namespace cleanup {

// Writes one line of the new log to TempLogFile, unless it is a separator
// line that follows another; counts the lines written.
void WriteNewLogLine(CleanupContext& ctx, std::string_view line);

// The stop when another file has taken the log's place during the run
// (renamed over it): that file is left as it is, the temporary file removed.
[[noreturn]] void StopForSwappedLog(CleanupContext& ctx);
// For the second pass, which reads the log again: the stop above when the
// file now open is not the one the first pass read.
void CheckLogStillTheOneRead(CleanupContext& ctx);

// Replaces the caller log by the temporary file; EndLines := its lines.
// Lines the board appended to the log while the clean-up ran are carried
// over: those before the rename into the temporary file, those written to
// the old file in the moment of the rename to the end of the new log.
void RewriteLog(CleanupContext& ctx);

}  // namespace cleanup
