// Archiving at the change of month: the old log (and in the Export pass the
// bulletins) into MVmmddyy.ZIP, the log shortened to the new month, and the
// month's entry in the monthly totals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace statusgen {

struct RunContext;

// Called by the pass loop (statusgen/pass_loop.h) with WorkLine holding the
// new month's first line and CallerLogFile just after it. True when the old log was archived and
// replaced by the new one: CallerLogFile is then open at the top of the new
// log, and the month's totals entry has been added. The archive is on the
// disk first, the totals file in place next, the log replaced last, so no
// moment has the month gone from the log without its entry. False when the
// log was left as it was (the line is of no later month than the log's
// first date line, the archive could not be written, the totals file or
// the log could not be put in place: each with its record): the temporary
// file removed, and CallerLogFile open just after the new month's first
// line again, with LineCounter as it was at the call.
bool RollOver(RunContext& ctx);

// WorkDir + "MV" + mmddyy of TodayDate + ".ZIP".
std::string ArchiveName(const RunContext& ctx);
// WorkDir + "MAIL.$$$".
std::string RollOverTempName(const RunContext& ctx);

// Adds the files (DOS paths) to the archive, each under its file name; a
// name the archive holds already, from an earlier rollover of the day or
// another file of this call, gets the next free "NAME-2.EXT", so no member
// is ever replaced. 0, or ENOENT when a file is missing (the others are
// added), or the errno of an archive that could not be written (it is then
// as it was).
int ArchiveFiles(RunContext& ctx, std::string_view archive,
                 const std::vector<std::string>& dos_paths);
// True when the log was added to the archive, or is there already (same
// size and CRC: a rollover of the day that could not replace it); otherwise
// the "Unable to
// perform archive procedure on " record.
bool ArchiveCallerLog(RunContext& ctx, std::string_view archive);
// The three bulletins; false when any of them is not in the archive.
bool ArchiveBulletins(RunContext& ctx, std::string_view archive);

}  // namespace statusgen
