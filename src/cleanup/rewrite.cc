#include "cleanup/rewrite.h"

#include "callerlog/vocabulary.h"
#include "cleanup/dry_run.h"
#include "platform/failures.h"
#include "platform/text_helpers.h"

void WriteNewLogLine(CleanupContext& ctx, std::string_view line) {
  bool separator = IsSeparatorLine(line);
  if (separator && ctx.TempEndsWithSeparator) return;
  ctx.TempLogFile->WriteLine(line);
  ctx.TempEndsWithSeparator = separator;
  ++ctx.TempLines;
}

void DiscardTempLog(CleanupContext& ctx) {
  if (!ctx.TempLogFile) return;
  try {
    ctx.TempLogFile->Close();
  } catch (const IoFailure&) {
    // Its content is thrown away anyway.
  }
  ctx.TempLogFile.reset();
  RemoveFile(ctx.sys, TempLogPath(ctx));
}

void RewriteLog(CleanupContext& ctx) {
  if (ctx.DryRun) {
    FinishDryRun(ctx);
    return;
  }
  ctx.EndLines = 0;
  SetColour(ctx.Out, 11);
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write("       Rewriting Current Log");
  Con(ctx).ClearToEndOfLine();

  // The board may have added lines since the log's end was read; they
  // belong to today's part.
  if (ctx.CallerLogFile) {
    ctx.CallerLogFile->ReadOnAfterEnd();
    while (!ctx.CallerLogFile->AtEnd()) {
      ctx.CallerLogFile->ReadLineOrFail(ctx.WorkLine);
      WriteNewLogLine(ctx, ctx.WorkLine);
    }
  }
  ctx.TempLogFile->Sync();
  ctx.TempLogFile->Close();
  ctx.TempLogFile.reset();
  int error = ReplaceFile(ctx.sys, TempLogPath(ctx), ctx.LogPath);
  if (error != 0) throw IoFailure(error, "replacing " + ctx.LogPath);
  if (ctx.CallerLogFile) {
    // Lines that reached the old file in the last moment before the rename
    // go to the end of the new one.
    ctx.CallerLogFile->ReadOnAfterEnd();
    if (!ctx.CallerLogFile->AtEnd()) {
      std::unique_ptr<TextWriter> log =
          OpenTextForWritingOrFail(ctx.sys, ctx.LogPath, WriteMode::kAppend);
      while (!ctx.CallerLogFile->AtEnd()) {
        ctx.CallerLogFile->ReadLineOrFail(ctx.WorkLine);
        log->WriteLine(ctx.WorkLine);
        ++ctx.TempLines;
      }
      log->Close();
    }
    ctx.CallerLogFile.reset();
  }
  ctx.EndLines = ctx.TempLines;

  SetColour(ctx.Out, 14);
  ctx.LineCounter = ctx.EndLines;
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write(Decimal(ctx.LineCounter));
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write("Whew! ");
  Con(ctx).ClearToEndOfLine();
  Con(ctx).Pause(500);
}
