/*
 * Draws the help screen and carries out the stops. The help and the fatal stop both end with the
 * banner, and a stop writes its error record before it throws ProgramExit, so ErrorMessage has to
 * be set by then. The help leaves the banner's last row in StatusRow, the row where a fatal stop
 * starts its message.
 */
#include "cleanup/cleanup_stops.h"

#include <string>
#include <string_view>
#include <vector>

#include "cleanup/cleanup_banner.h"
#include "cleanup/cleanup_error_file.h"
#include "cleanup/discard_temp_log.h"
#include "os/failures.h"
#include "text/text_helpers.h"

namespace cleanup {

namespace {

// A centred line of option names (white) and what they do (yellow), in turns.
void WriteOptionLine(CleanupContext& ctx, const std::vector<std::string_view>& pieces) {
  std::size_t width = 0;
  for (std::string_view piece : pieces) width += piece.size();
  os::Console& con = Con(ctx);
  con.GoTo(40 - static_cast<int>(width) / 2, con.Row());
  bool name = true;
  for (std::string_view piece : pieces) {
    console::WriteColoured(ctx.Out, name ? 15 : 14, piece);
    name = !name;
  }
  con.EndLine();
}

// The command-line options, below the help on the log argument.
void WriteOptionLines(CleanupContext& ctx) {
  WriteOptionLine(
      ctx, {"-C DIR", " run in directory DIR,  ", "--dry-run", " or ", "-n", " change nothing"});
  WriteOptionLine(ctx, {"--help", " this screen,  ", "--version", " the version"});
}

void DrawCleanupHelp(CleanupContext& ctx, std::string_view title) {
  os::Console& con = Con(ctx);
  con.ClearScreen();
  console::SetColour(ctx.Out, 11);
  WriteCentredLine(ctx, 2, title);

  con.GoTo(17, 4);
  console::WriteColoured(ctx.Out, 12, "Syntax: ");
  console::WriteColoured(ctx.Out, 15, "drimblet ");
  console::WriteColoured(ctx.Out, 13, "[path]");
  console::WriteColoured(ctx.Out, 15, "CALLER");

  ctx.HelpRow = 6;
  if (!ctx.LogPath.empty()) {
    const std::string lead = "File not found or invalid: ";
    const std::string shown = ShownLogPath(ctx);
    // Measured on the converted path, where a character is one byte; UTF-8 bytes would shift the
    // line left. A path of 60 characters gives 40 - 87 / 2 = -3, so the column is held at 1.
    int column = 40 - static_cast<int>(lead.size() + shown.size()) / 2;
    con.GoTo(column < 1 ? 1 : column, 6);
    console::WriteColoured(ctx.Out, 12, lead);
    console::WriteColoured(ctx.Out, 140, shown);
    // The line about the path pushes the rest down by two rows: the help text starts in row 8 with
    // it, in row 6 without.
    ctx.HelpRow = 8;
  }

  console::SetColour(ctx.Out, 14);
  WriteCentredLine(ctx, ctx.HelpRow, "Where CALLER is your valid PCBoard Caller log");
  ctx.HelpRow += 2;
  WriteCentredLine(ctx, ctx.HelpRow, "Where path is optional full path to CALLER log if");
  ctx.HelpRow += 1;
  WriteCentredLine(ctx, ctx.HelpRow, "not in current directory");
  ctx.HelpRow += 2;

  con.GoTo(15, ctx.HelpRow);
  console::WriteColoured(ctx.Out, 14, "Errors written to ");
  console::WriteColoured(ctx.Out, 10, "DRIMBLET.ERR");
  console::WriteLineColoured(ctx.Out, 14, " in current directory");
  con.EndLine();
  WriteOptionLines(ctx);
  con.EndLine();

  DrawCleanupBanner(ctx, true);
  ctx.StatusRow = con.Row();
}

}  // namespace

void ShowCleanupHelpAndStop(CleanupContext& ctx) {
  DrawCleanupHelp(ctx, "Drimblet (Marrowvennik) Program Load Error");
  ctx.ErrorMessage = "Command line error";
  AppendCleanupErrorRecord(ctx);
  throw os::ProgramExit{1};
}

void ShowCleanupHelp(CleanupContext& ctx) {
  // Saved before anything is drawn, or it would hold one of the help's own colours.
  ctx.Out.SavedTextAttribute = Con(ctx).Attribute();
  console::DetectColour(ctx.Out);
  DrawCleanupHelp(ctx, "Drimblet (Marrowvennik) Caller Log Clean-up");
}

void FatalCleanupStop(CleanupContext& ctx) {
  Con(ctx).GoTo(1, ctx.StatusRow);
  console::WriteLineColoured(ctx.Out, 10, "   " + ctx.ErrorMessage);
  // The blanks stretch the line to 65 columns, covering longer text that stood in this row.
  console::WriteLineColoured(ctx.Out, 140, "   Program Terminated!" + text::Blanks(43));
  // The banner draws from the cursor and needs it at the start of a line, below the two message
  // lines.
  Con(ctx).GoTo(1, ctx.StatusRow + 2);
  DrawCleanupBanner(ctx, false);

  // The reader is let go first, because the record opens the log by name to see whether it can
  // still be read.
  ctx.CallerLogFile.reset();
  AppendCleanupErrorRecord(ctx);
  DiscardTempLog(ctx);
  throw os::ProgramExit{1};
}

}  // namespace cleanup
