#include "statusgen/rollover/monthly_totals.h"

#include <memory>

#include "platform/diagnostics.h"
#include "platform/failures.h"
#include "platform/text_helpers.h"
#include "statusgen/bulletins/frame_lines.h"
#include "statusgen/error_log.h"
#include "statusgen/run_context.h"

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void WriteHeader(RunContext& ctx) {
  const ColourSet& c = ctx.Colours;
  // The top rule of every bulletin, over the full-width rule line.
  const int saved_width = ctx.Layout.BulletinWidth;
  ctx.Layout.BulletinWidth = 79;
  WriteTopRule(ctx);
  ctx.Layout.BulletinWidth = saved_width;

  const int indent = 39 - (static_cast<int>(ctx.NetworkName.size()) + 32) / 2;
  ctx.BulletinFile->WriteLine(Blanks(indent) + c.White + ctx.NetworkName + c.Magenta + " Monthly " +
                              c.Cyan + "Export" + c.Magenta + " and " + c.Cyan + "Import" +
                              c.Magenta + " Totals");
  ctx.BulletinFile->WriteLine(c.Green + c.RuleLine2);
}

// The bytes of an existing file; false when it cannot be opened.
bool ReadWholeFile(FileSystem& fs, const std::string& host, std::string& content) {
  int error = 0;
  std::unique_ptr<ByteSource> source = fs.OpenForReading(host, error);
  if (!source) return false;
  char buffer[1 << 14];
  for (;;) {
    std::ptrdiff_t count = source->Read(buffer, sizeof buffer);
    if (count < 0) throw IoFailure(DosErrorForRead(static_cast<int>(-count)), "reading " + host);
    if (count == 0) return true;
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

std::string TotalsFileName(std::string_view network_name) {
  std::string letters = UpperCase(network_name);
  std::erase_if(letters, [](char c) { return !IsLetter(c); });
  if (letters.empty()) letters = "NO_NAME";
  return letters.substr(0, 8) + ".TOT";
}

bool ReadSummaryText(RunContext& ctx, std::string_view bulletin_path, ShortText<200>& summary) {
  summary.Clear();
  int error = 0;
  std::unique_ptr<TextReader> bulletin = OpenTextForReading(ctx.sys, bulletin_path, error);
  if (!bulletin) return false;
  ShortText<200> line;
  while (!bulletin->AtEnd()) {
    bulletin->ReadLineOrFail(line);
    // The last line is the closing tag line; the one before it the totals.
    if (!bulletin->AtEnd()) summary = line;
  }
  std::size_t first = summary.view().find_first_not_of(' ');
  summary = first == std::string_view::npos ? std::string_view() : summary.view().substr(first);
  return true;
}

void UpdateMonthlyTotals(RunContext& ctx) {
  ShortText<200> export_summary, import_summary;
  // Both are read first, so a missing bulletin leaves no half entry behind.
  if (!ReadSummaryText(ctx, ctx.ExportBulletinPath, export_summary) ||
      !ReadSummaryText(ctx, ctx.ImportBulletinPath, import_summary)) {
    ctx.ErrorMessage = ctx.ExportBulletinName + " or " + ctx.ImportBulletinName +
                       " not found. No Monthly Total bulletin update";
    ctx.Problem = "the monthly totals were not updated: cannot read the Export bulletin " +
                  QuotedHostPath(ctx.sys, ctx.ExportBulletinPath) + " or the Import bulletin " +
                  QuotedHostPath(ctx.sys, ctx.ImportBulletinPath);
    AppendErrorRecord(ctx);
    return;
  }

  // The file holds the history of every month: the old content and the new
  // entry are written beside it and renamed over it, so a full disk or a
  // kill leaves the old file or the complete new one, never a half entry or
  // a file without its header. A linked file is replaced where it lies.
  FileSystem& fs = *ctx.sys.fs;
  const std::string name = TotalsFileName(ctx.NetworkName);
  const std::string host = HostPath(ctx.sys, name);
  const std::string target = fs.FullPath(host).value_or(host);
  const std::string temp =
      target.substr(0, target.find_last_of('/') + 1) + name.substr(0, name.find('.')) + ".$$$";
  std::string old_content;
  const bool exists = ReadWholeFile(fs, target, old_content);

  int error = 0;
  std::unique_ptr<ByteSink> sink = fs.OpenForWriting(temp, WriteMode::kCreateFresh, error);
  if (!sink) throw IoFailure(DosErrorForOpen(error), "creating " + temp);
  // The bulletin file is free while the log is scanned; the top rule writes to it.
  ctx.BulletinFile = std::make_unique<TextWriter>(std::move(sink), temp);
  if (exists) {
    ctx.BulletinFile->Write(old_content);
  } else {
    WriteHeader(ctx);
  }
  const ColourSet& c = ctx.Colours;
  ctx.BulletinFile->WriteLine(c.Magenta + "Export: " + export_summary);
  std::string import_line = c.Cyan + "Import: " + import_summary;
  if (ctx.WorkingFormat == "ANSI") import_line += "\x1b[0;m";
  ctx.BulletinFile->WriteLine(import_line);
  ctx.BulletinFile->WriteLine("");
  ctx.BulletinFile->Sync();
  ctx.BulletinFile->Close();
  ctx.BulletinFile.reset();
  error = fs.Replace(temp, target);
  if (error != 0) throw IoFailure(DosErrorForOpen(error), "renaming " + temp);
}
