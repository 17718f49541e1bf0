// What a run killed before its end left behind: the work files of the
// files it puts in place and of the archive it writes. The next run
// removes them, under its run lock, so they do not gather night by night.
#pragma once

namespace statusgen {

struct RunContext;

// Removes the replacements' work files of the caller log, the bulletins
// and the totals file whose process is gone, and, where this run holds the
// lock of the archive's directory, the archive's temporary files. Nothing
// else is touched.
void RemoveLeftoverWorkFiles(RunContext& ctx);

}  // namespace statusgen
