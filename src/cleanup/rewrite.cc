#include "cleanup/rewrite.h"

#include "cleanup/line_shapes.h"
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
  ctx.EndLines = 0;
  SetColour(ctx.Out, 11);
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write("       Rewriting Current Log");
  Con(ctx).ClearToEndOfLine();

  ctx.CallerLogFile.reset();
  ctx.TempLogFile->Sync();
  ctx.TempLogFile->Close();
  ctx.TempLogFile.reset();
  int error = ReplaceFile(ctx.sys, TempLogPath(ctx), ctx.LogPath);
  if (error != 0) throw IoFailure(error, "replacing " + ctx.LogPath);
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
