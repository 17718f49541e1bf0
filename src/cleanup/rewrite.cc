#include "cleanup/rewrite.h"

#include <optional>

#include "callerlog/vocabulary.h"
#include "cleanup/cleanup_stops.h"
#include "cleanup/dry_run.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "text/text_helpers.h"

namespace cleanup {

void WriteNewLogLine(CleanupContext& ctx, std::string_view line) {
  bool separator = callerlog::IsSeparatorLine(line);
  if (separator && ctx.TempEndsWithSeparator) return;
  ctx.TempLogFile->WriteLine(line);
  ctx.TempEndsWithSeparator = separator;
  ++ctx.TempLines;
}

namespace {

// A line read from the log after the scan: a last piece the board has not
// ended yet goes over as it is, without a line end, and is no line of its
// own (the board's next write completes it).
void WriteReadLogLine(CleanupContext& ctx, std::string_view line) {
  if (ctx.CallerLogFile->LastLineEnded()) {
    WriteNewLogLine(ctx, line);
    return;
  }
  ctx.TempLogFile->Write(line);
  ctx.TempEndsWithSeparator = false;
}

// Puts LOG.$$$ in the log's place. Where the log's owner or its other hard
// links would not survive, or another file has taken the place of the log
// the run read, what stands at the log's name is left as it is and the run
// stops saying why.
void ReplaceLog(CleanupContext& ctx) {
  const std::string temp = os::HostPath(ctx.sys, TempLogPath(ctx));
  const std::string log = os::HostPath(ctx.sys, ctx.LogPath);
  if (temp.empty() || log.empty())
    throw os::IoFailure(os::kPathNotFound, "replacing " + ctx.LogPath);
  const std::string owner = ctx.sys.fs->OwnerOf(log);
  const int error = ctx.sys.fs->Replace(temp, log, ctx.LogIdentity);
  if (error == 0) return;
  if (error == os::kOwnerNotKept) {
    ctx.ErrorMessage = "Log not replaced: owner " + owner + " cannot be kept; run as that user";
  } else if (error == os::kSeveralLinks) {
    ctx.ErrorMessage = "Log not replaced: it has other hard links, which would keep the old log";
  } else if (error == os::kFileSwapped) {
    StopForSwappedLog(ctx);
  } else {
    throw os::IoFailure(os::DosErrorForOpen(error), "replacing " + ctx.LogPath);
  }
  FatalCleanupStop(ctx);
}

}  // namespace

void StopForSwappedLog(CleanupContext& ctx) {
  ctx.ErrorMessage = "Log not replaced: another file took its place during the run";
  ctx.Problem = "the caller log " + os::QuotedHostPath(ctx.sys, ctx.LogPath) +
                " was not cleaned: another file was put at its name during the run;"
                " that file stays as it is";
  FatalCleanupStop(ctx);
}

void CheckLogStillTheOneRead(CleanupContext& ctx) {
  if (!ctx.LogIdentity || !ctx.CallerLogFile) return;
  const std::optional<os::FileId> now = ctx.CallerLogFile->source().Identity();
  if (now && *now != *ctx.LogIdentity) StopForSwappedLog(ctx);
}

void RewriteLog(CleanupContext& ctx) {
  if (ctx.DryRun) {
    FinishDryRun(ctx);
    return;
  }
  ctx.EndLines = 0;
  console::SetColour(ctx.Out, 11);
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write("       Rewriting Current Log");
  Con(ctx).ClearToEndOfLine();
  // Forcing a large log to the disk takes a while: the screen shows it.
  Con(ctx).Flush();

  // The board may have added lines since the log's end was read; they
  // belong to today's part, and so does a last line it has not ended yet.
  if (ctx.CallerLogFile) {
    ctx.CallerLogFile->ReadOnAfterEnd();
    while (!ctx.CallerLogFile->AtEnd()) {
      ctx.CallerLogFile->ReadLineOrFail(ctx.WorkLine);
      WriteReadLogLine(ctx, ctx.WorkLine);
    }
  }
  ctx.TempLogFile->Sync();
  ctx.TempLogFile->Close();
  ctx.TempLogFile.reset();
  ReplaceLog(ctx);
  if (ctx.CallerLogFile) {
    // Lines that reached the old file in the last moment before the rename
    // go to the end of the new one.
    ctx.CallerLogFile->ReadOnAfterEnd();
    if (!ctx.CallerLogFile->AtEnd()) {
      std::unique_ptr<os::TextWriter> log =
          os::OpenTextForWritingOrFail(ctx.sys, ctx.LogPath, os::WriteMode::kAppend);
      while (!ctx.CallerLogFile->AtEnd()) {
        ctx.CallerLogFile->ReadLineOrFail(ctx.WorkLine);
        os::WriteLineAsRead(*log, ctx.WorkLine, *ctx.CallerLogFile);
        if (ctx.CallerLogFile->LastLineEnded()) ++ctx.TempLines;
      }
      log->Close();
    }
    ctx.CallerLogFile.reset();
  }
  ctx.EndLines = ctx.TempLines;

  console::SetColour(ctx.Out, 14);
  ctx.LineCounter = ctx.EndLines;
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write(text::Decimal(ctx.LineCounter));
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write("Whew! ");
  Con(ctx).ClearToEndOfLine();
  Con(ctx).Pause(500);
}

}  // namespace cleanup
