// What a dry run would have done, in plain lines for a terminal or a cron
// mail, read off the file system layer and the archiver after the run:
//
//   Dry run: nothing was written. The run would have:
//     added to the archive C:\PCB\MV120196.ZIP ("/srv/bbs/c/PCB/MV120196.ZIP"):
//         CALLER.LOG, 1,234 bytes
//         BLT1, 898 bytes
//     replaced the caller log C:\PCB\CALLER.LOG ("..."): 8 lines (20 now)
//     added to the totals file ORBNET.TOT ("..."):
//         Export: Total Messages 11-01-96 through 11-30-96 in 2 conferences: 7
//     written the Export bulletin C:\PCB\GEN\BLT1 ("..."):
//         Total Messages 12-01-96 through 12-01-96 in 1 conferences: 3
//     added to the error file VESKORAN.ERR ("..."):
//         Error on: 12-01-96 - 04:00a
//
// Each bulletin with its period totals line, each file added to with the
// lines added, colour codes taken out. "Dry run: nothing would change."
// when the run would have written nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os {
class OverlayFileSystem;
class RecordingArchiver;
}  // namespace os

namespace statusgen {

struct RunContext;

std::vector<std::string> DryRunReport(RunContext& ctx, os::OverlayFileSystem& layer,
                                      const os::RecordingArchiver& archiver);

// A bulletin line as a caller sees it: PCBoard "@X" colour codes and ANSI
// escape sequences taken out, leading blanks too.
std::string PlainText(std::string_view line);

}  // namespace statusgen
