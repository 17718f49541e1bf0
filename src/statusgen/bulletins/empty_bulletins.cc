#include "statusgen/bulletins/empty_bulletins.h"

#include <algorithm>
#include <string>

#include "os/diagnostics.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/bulletins/frame_lines.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// The box the notice line "......... No Entries Found! ........." is
// centred in: one wider than the line.
constexpr int kNoticeBox = 38;

BulletinLine TitleLine(const RunContext& ctx) {
  BulletinLine line;
  line.Add(Colour::kWhite, ctx.NetworkName + " Network Mail Status: ");
  line.Add(Colour::kCyan, ctx.TodayName + ", ").Add(Colour::kMagenta, ctx.TodayDate);
  return line;
}

bool CreateBulletin(RunContext& ctx, std::string_view path) {
  // The file still open from the pass goes first; it is created anew below.
  ctx.BulletinFile.reset();
  os::FileFailure failure;
  ctx.BulletinFile = os::OpenTextForWriting(ctx.sys, path, os::WriteMode::kReplace, failure);
  if (!ctx.BulletinFile) {
    // After a caller log that could not be opened, both are told.
    ctx.Problem = (ctx.Problem.empty() ? "" : ctx.Problem + ", and ") +
                  "cannot create the bulletin " + os::FileAndReason(ctx.sys, path, failure);
    return false;
  }
  return true;
}

void CloseBulletin(RunContext& ctx) {
  ctx.BulletinFile->Close();
  ctx.BulletinFile.reset();
}

}  // namespace

bool WriteEmptyBulletins(RunContext& ctx) {
  // Closing a caller log that was never opened is no problem here.
  ctx.CallerLogFile.reset();
  if (!CreateBulletin(ctx, ctx.ExportBulletinPath)) return false;
  LayOutEmptyBulletin(ctx);
  WriteEmptyBulletin(ctx);
  CloseBulletin(ctx);
  // The box names no pass, so the Import file gets the same text.
  if (!CreateBulletin(ctx, ctx.ImportBulletinPath)) return false;
  WriteEmptyBulletin(ctx);
  CloseBulletin(ctx);
  return true;
}

void LayOutEmptyBulletin(RunContext& ctx) {
  SelectDisplayFormat(ctx);
  ColourSet& c = ctx.Colours;
  BulletinLayout& layout = ctx.Layout;
  const BulletinLine title = TitleLine(ctx);
  const int width = std::max(Width(title) + 2, kNoticeBox);
  layout.BulletinWidth = width;
  layout.TitleIndent = CentringIndent(width, title);
  c.RuleLine1 = c.RuleLine1.view().substr(0, static_cast<std::size_t>(width));
  layout.TotalsIndent = text::Blanks((width - kNoticeBox) / 2);
  layout.TagStart = 1;
  layout.TagResume = 21;
  layout.Margin = text::Blanks((79 - width) / 2);
  c.RuleLine2 = c.RuleLine2.view().substr(0, c.RuleLine1.size());
}

void WriteEmptyBulletin(RunContext& ctx) {
  const ColourSet& c = ctx.Colours;
  const BulletinLayout& layout = ctx.Layout;
  os::TextWriter& file = *ctx.BulletinFile;
  file.Write(layout.Margin);
  WriteTopRule(ctx);
  // In the three middle lines the code stands in front of the margin.
  file.WriteLine(Render(IndentedAfterCode(layout.Margin + layout.TitleIndent, TitleLine(ctx)), c));
  file.WriteLine(Render(BulletinLine().Add(Colour::kGreen, layout.Margin + c.RuleLine2), c));
  BulletinLine notice;
  notice.Add(Colour::kBlue, layout.Margin + layout.TotalsIndent + "......... ");
  notice.Add(Colour::kMagenta, "No Entries Found!").Add(Colour::kBlue, " .........");
  file.WriteLine(Render(notice, c));
  file.Write(layout.Margin);
  WriteTagLine(ctx);
}

}  // namespace statusgen
