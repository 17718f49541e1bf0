#include "cleanup/start_up.h"

#include <cstdint>
#include <optional>

#include "cleanup/cleanup_banner.h"
#include "cleanup/cleanup_stops.h"
#include "cleanup/output_paths.h"
#include "cleanup/run_lock_stop.h"
#include "cleanup/summary_table.h"
#include "os/diagnostics.h"
#include "os/dos_path.h"
#include "text/text_helpers.h"

namespace cleanup {

void GetLogSize(CleanupContext& ctx) {
  std::optional<std::uint64_t> size = os::FileSizeOf(ctx.sys, ctx.LogPath);
  ctx.WorkLine = text::Decimal(static_cast<std::int64_t>(size.value_or(0)));
}

void CleanupStartUp(CleanupContext& ctx) {
  os::Console& con = Con(ctx);
  ctx.Out.SavedTextAttribute = con.Attribute();
  console::DetectColour(ctx.Out);
  ctx.VideoKind = ctx.Out.ColourEnabled ? 'C' : 'M';
  console::HideCursor(ctx.Out);

  ctx.StatusRow = con.Row();
  con.EndLine();

  console::DateTimeTexts texts = console::MakeDateTimeTexts(ctx.sys.clock->Now());
  ctx.TodayDate = texts.TodayDate;
  ctx.StartTime = texts.StartTime;

  if (!HasLogArgument(ctx)) {
    ctx.Problem =
        "no caller log named; usage: drimblet [--dry-run] [-C DIR] [path]CALLER (drimblet --help "
        "for "
        "more)";
    ShowCleanupHelpAndStop(ctx);
  }

  ctx.LogPath = LogArgument(ctx);
  ctx.LogDir = os::DosDirectoryPart(ctx.LogPath);
  ctx.LogDrive = 0;
  if (ctx.LogPath.size() >= 2 && ctx.LogPath[1] == ':' && ctx.LogPath[0] >= 'A' &&
      ctx.LogPath[0] <= 'Z') {
    ctx.LogDrive = ctx.LogPath[0] - 'A' + 1;
  }

  // Before the log is read or anything written.
  TakeRunLockOrStop(ctx);

  os::FileFailure failure;
  ctx.CallerLogFile = os::OpenTextForReading(ctx.sys, ctx.LogPath, failure);
  if (!ctx.CallerLogFile) {
    ctx.Problem = "cannot open the caller log " + os::FileAndReason(ctx.sys, ctx.LogPath, failure);
    ShowCleanupHelpAndStop(ctx);
  }
  ctx.LogIdentity = ctx.CallerLogFile->source().Identity();
  CheckOutputPaths(ctx);
  // What a killed run's replacement of the log left beside it (a log that
  // is a link to another directory is copied to a work file there).
  if (const std::string host = os::HostPath(ctx.sys, ctx.LogPath); !host.empty()) {
    ctx.sys.fs->RemoveStaleWorkFiles(host);
  }

  GetLogSize(ctx);
  ctx.StartSizeText = ctx.WorkLine;
  // The check uses the whole size, also when its text does not fit.
  std::uint64_t size = os::FileSizeOf(ctx.sys, ctx.LogPath).value_or(0);

  std::uint64_t free_space =
      os::DriveFreeSpace(*ctx.sys.fs, *ctx.sys.env, ctx.LogDrive).value_or(0);
  if (free_space < size) {
    ctx.ErrorMessage = "No " + ctx.StartSizeText + " free Hard drive space for " + ctx.LogPath;
    ctx.Problem = "not enough free space to clean the caller log " +
                  os::QuotedHostPath(ctx.sys, ctx.LogPath) + ": it takes " + text::Decimal(size) +
                  " bytes, the drive has " + text::Decimal(free_space) + " free";
    if (ctx.LogDrive != 0 && free_space == 0) {
      const char letter = static_cast<char>('A' + ctx.LogDrive - 1);
      if (ctx.sys.env->Get(std::string("DOS_DRIVE_") + letter).value_or("").empty()) {
        ctx.Problem += std::string(" (drive ") + letter + ": is not mapped: set DOS_DRIVE_" +
                       letter + " to the directory that holds its files)";
      }
    }
    FatalCleanupStop(ctx);
  }
  if (size == 0) {
    ctx.ErrorMessage = "Could Not get log file size";
    ctx.Problem = "the caller log " + os::QuotedHostPath(ctx.sys, ctx.LogPath) + " is empty";
    FatalCleanupStop(ctx);
  }

  console::WriteColoured(ctx.Out, 15, "    Working! Please Wait!     ");
  console::WriteLineColoured(ctx.Out, 10, "\xB3");
  DrawCleanupBanner(ctx, false);
  ctx.StatusRow = con.Row() - 5;

  callerlog::ClearTally(ctx.Summary);
  ctx.LineDate.Clear();
  ctx.StartLines = 0;
  ctx.EndLines = 0;

  // Created fresh: whatever stands at the name, a planted link too, goes first.
  ctx.TempLogFile =
      os::OpenTextForWriting(ctx.sys, TempLogPath(ctx), os::WriteMode::kCreateFresh, failure);
  if (!ctx.TempLogFile) {
    ctx.ErrorMessage = "Could not open temporary log file";
    ctx.Problem = "cannot create the temporary file " +
                  os::FileAndReason(ctx.sys, TempLogPath(ctx), failure) + " beside the caller log";
    FatalCleanupStop(ctx);
  }
  ctx.TempLines = 0;
  ctx.TempEndsWithSeparator = false;

  ctx.MonthChanged = false;
  ctx.OnlyToday = false;
}

}  // namespace cleanup
