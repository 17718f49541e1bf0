// A log cleaned before, with nothing new since, cleans to itself: the new
// log is then byte for byte the log. Such a log is not replaced, so its
// inode and times stay as they were, and the run says so in the size
// report's place.
#pragma once

#include "cleanup/cleanup_context.h"

namespace cleanup {

// Whether the new log (TempLogFile, written out first) is byte for byte
// the log as it stands now. A read that fails counts as a difference: the
// rewrite then goes on as usual.
bool NewLogIsTheLog(CleanupContext& ctx);

// In the rewrite's place: LOG.$$$ removed, the log closed and left as it
// is; "Whew! " on the status row, as at the end of a rewrite.
void LeaveCleanLog(CleanupContext& ctx);

// In the size report's place, on the row below the banner:
// "  Log already clean: nothing to do".
void ShowLogAlreadyClean(CleanupContext& ctx);

}  // namespace cleanup
