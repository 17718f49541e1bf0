#include "statusgen/dry_run/dry_run.h"

#include <string>

#include "os/diagnostics.h"
#include "os/overlay_file_system.h"
#include "os/recording_archiver.h"
#include "statusgen/dry_run/dry_run_report.h"
#include "statusgen/run_context.h"

namespace statusgen {

namespace {

// Puts the real services back at every end, a stop or a failure included.
struct ServicesBack {
  os::Platform& sys;
  os::FileSystem* fs;
  os::Archiver* archiver;
  ~ServicesBack() {
    sys.fs = fs;
    sys.archiver = archiver;
  }
};

}  // namespace

int RunWithoutWriting(RunContext& ctx, int (*run)(RunContext&)) {
  os::OverlayFileSystem layer(*ctx.sys.fs);
  os::RecordingArchiver recorder(*ctx.sys.archiver, layer);
  int status = 0;
  {
    ServicesBack back{ctx.sys, ctx.sys.fs, ctx.sys.archiver};
    ctx.sys.fs = &layer;
    ctx.sys.archiver = &recorder;
    status = run(ctx);
    // Nothing that reads the layer outlives it.
    ctx.CallerLogFile.reset();
    ctx.BulletinFile.reset();
  }
  if (ctx.FiguresPath != "-") {
    for (const std::string& line : DryRunReport(ctx, layer, recorder)) {
      os::PrintOutputLine(ctx.sys, line);
    }
  }
  return status;
}

}  // namespace statusgen
