// veskoran --dry-run: the real run, over a file system layer and an
// archiver that write nothing (os/overlay_file_system.h,
// os/recording_archiver.h). Both passes, the rollover and every
// record run as they would, with the run lock taken on the disk, so the
// outcome, the exit status and the figures are the real run's; the board's
// files stay byte for byte as they were, and what the run would have
// written is printed after the final screen.
#pragma once

namespace statusgen {

struct RunContext;

// Runs `run` over the layers, puts the disk and the archiver back into
// ctx.sys, and adds the report (dry_run_report.h) to standard output, except
// when the figures go there. Returns the status of `run`.
int RunWithoutWriting(RunContext& ctx, int (*run)(RunContext&));

}  // namespace statusgen
