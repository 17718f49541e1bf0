/*
 * Adds one entry per month to a network's totals file, made of that month's Export and Import
 * totals lines. PrepareMonthEntry copies each line from its bulletin or builds it from the log, so
 * it has to run while the log still holds the month. WriteMonthlyTotals writes the old content and
 * the entry through ctx.BulletinFile and hands the open writer on; closing it in PutTotalsInPlace
 * puts the new file in place. UpdateMonthlyTotals chains the last two and reports only after they
 * succeed. Bulletins and old entries are both judged by IsTotalsLineOf, so they agree on what
 * belongs to a month.
 */
#include "statusgen/rollover/monthly_totals.h"

#include <memory>
#include <optional>

#include "callerlog/vocabulary.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "statusgen/bulletins/bulletin_line.h"
#include "statusgen/bulletins/frame_lines.h"
#include "statusgen/bulletins/period_totals_line.h"
#include "statusgen/error_log.h"
#include "statusgen/program_directory.h"
#include "statusgen/rollover/closing_month.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/tallies.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// Plain ASCII ranges, whatever the locale: a byte above 127 is no letter and drops out of the file
// name.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Needs ctx.BulletinFile open, since all three lines go there.
void WriteHeader(RunContext& ctx) {
  const ColourSet& c = ctx.Colours;
  // The top rule of every bulletin, over the full-width rule line.
  const int saved_width = ctx.Layout.BulletinWidth;
  // The rule takes its width from the layout, so 79 is set for this one call and the bulletins'
  // own width is put back after it.
  ctx.Layout.BulletinWidth = 79;
  WriteTopRule(ctx);
  ctx.Layout.BulletinWidth = saved_width;

  // Colour codes take no columns and stay out of the sum. Rime has 4 characters: 39 - (4 + 32) / 2
  // = 21 blanks. A network name holds at most 18, which gives 14, so the indent cannot go
  // negative.
  const int indent = 39 - (static_cast<int>(ctx.NetworkName.size()) + 32) / 2;
  ctx.BulletinFile->WriteLine(text::Blanks(indent) + c.White + ctx.NetworkName + c.Magenta +
                              " Monthly " + c.Cyan + "Export" + c.Magenta + " and " + c.Cyan +
                              "Import" + c.Magenta + " Totals");
  ctx.BulletinFile->WriteLine(c.Green + c.RuleLine2);
}

// The bytes of an existing file; false when it cannot be opened.
bool ReadWholeFile(RunContext& ctx, std::string_view dos_path, std::string& content) {
  const std::string host = os::HostPath(ctx.sys, dos_path);
  if (host.empty()) return false;
  int error = 0;
  std::unique_ptr<os::ByteSource> source = ctx.sys.fs->OpenForReading(host, error);
  if (!source) return false;
  char buffer[1 << 14];
  for (;;) {
    std::ptrdiff_t count = source->Read(buffer, sizeof buffer);
    // A read error must not end the loop like the end of the file: the part read so far would pass
    // for the whole history and replace it.
    if (count < 0)
      throw os::IoFailure(os::DosErrorForRead(static_cast<int>(-count)), "reading " + host);
    if (count == 0) return true;
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

bool HoldsEntryOf(std::string_view content, std::string_view month_date) {
  std::size_t start = 0;
  while (start < content.size()) {
    // A file edited elsewhere may end its lines in CR LF, LF or CR alone:
    // each of CR and LF ends a line (CR LF gives an empty one between).
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = content.size();
    // Colour codes go first, since the label is written behind one: "@X0DExport: " has to match as
    // "Export: ".
    const std::string line = VisibleText(content.substr(start, end - start));
    constexpr std::string_view kExport = "Export: ";
    if (line.starts_with(kExport) &&
        IsTotalsLineOf(std::string_view(line).substr(kExport.size()), month_date)) {
      return true;
    }
    // After a last line without a line end this is one past the size, which ends the loop.
    start = end + 1;
  }
  return false;
}

namespace {

// The summary of a bulletin when it serves for the month; false otherwise.
bool SummaryOfMonth(RunContext& ctx, std::string_view bulletin_path, std::string_view month_date,
                    text::ShortText<200>& summary) {
  // The summary may be filled even when the result is false, for instance with an older month's
  // line; PrepareMonthEntry then overwrites it.
  return ReadSummaryText(ctx, bulletin_path, summary) && IsTotalsLineOf(summary, month_date);
}

}  // namespace

std::string TotalsFileName(std::string_view network_name) {
  std::string letters = text::UpperCase(network_name);
  // "FidoNet Italy" becomes FIDONETITALY and, cut to eight, FIDONETI.TOT. Networks that agree in
  // their first eight letters share one file.
  std::erase_if(letters, [](char c) { return !IsLetter(c); });
  if (letters.empty()) letters = "NO_NAME";
  return letters.substr(0, 8) + ".TOT";
}

bool ReadSummaryText(RunContext& ctx, std::string_view bulletin_path,
                     text::ShortText<200>& summary) {
  summary.Clear();
  int error = 0;
  std::unique_ptr<os::TextReader> bulletin = os::OpenTextForReading(ctx.sys, bulletin_path, error);
  if (!bulletin) return false;
  text::ShortText<200> line;
  while (!bulletin->AtEnd()) {
    bulletin->ReadLineOrFail(line);
    // The last line is the closing tag line; the one before it the totals.
    if (!bulletin->AtEnd()) summary = line;
  }
  // Only blanks are stripped, a leading tab stays. A line of blanks alone gives an empty summary.
  std::size_t first = summary.view().find_first_not_of(' ');
  summary = first == std::string_view::npos ? std::string_view() : summary.view().substr(first);
  return true;
}

// Both dates are checked because a bulletin written after the month changed can run from 11-02-95
// to 12-01-95; its sums then include December and must not be entered for November.
bool IsTotalsLineOf(std::string_view summary, std::string_view month_date) {
  const std::optional<PeriodTotals> totals = ParsePeriodTotalsLine(summary);
  return totals && callerlog::InSameMonth(totals->FirstDate, month_date) &&
         callerlog::InSameMonth(totals->LastDate, month_date);
}

MonthEntry PrepareMonthEntry(RunContext& ctx, std::string_view month_date, std::int32_t lines) {
  MonthEntry entry;
  entry.Month = month_date;
  // Both bulletins are read before the test below, so that a good summary is kept even when the
  // other one fails.
  const bool export_serves =
      SummaryOfMonth(ctx, ctx.ExportBulletinPath, month_date, entry.ExportSummary);
  const bool import_serves =
      SummaryOfMonth(ctx, ctx.ImportBulletinPath, month_date, entry.ImportSummary);
  if (export_serves && import_serves) return entry;

  // The log is tallied only when at least one bulletin cannot serve.
  const MonthFigures figures = TallyLogStart(ctx, lines);
  // Both passes share the first date, while last date, conferences and total are the pass's own.
  auto built = [&](const PassFigures& pass) {
    return Render(PeriodTotalsLine({figures.FirstDate.str(), pass.LastDate.str(),
                                    text::Decimal(pass.Conferences),
                                    GroupThousands(text::Decimal(pass.Total))}),
                  ctx.Colours);
  };
  if (!export_serves) entry.ExportSummary = built(figures.Export);
  if (!import_serves) entry.ImportSummary = built(figures.Import);
  entry.Built = true;
  return entry;
}

std::unique_ptr<os::TextWriter> WriteMonthlyTotals(RunContext& ctx, const MonthEntry& entry) {
  // The file holds the history of every month: the old content and the new
  // entry are written whole beside it and put in its place, so a full disk
  // or a kill leaves the old file or the complete new one, never a half
  // entry or a file without its header.
  const std::string name = TotalsFileName(ctx.NetworkName);
  std::string old_content;
  const bool exists = ReadWholeFile(ctx, name, old_content);
  // A month is entered once, whichever run or pass closed it.
  if (exists && HoldsEntryOf(old_content, entry.Month)) return nullptr;

  // The bulletin file is free while the log is scanned; the top rule writes to it.
  ctx.BulletinFile = os::OpenTextForWritingOrFail(ctx.sys, name, os::WriteMode::kReplace);
  if (exists) {
    // The old bytes include the header, which therefore stays as first written even if the board's
    // name has changed since.
    ctx.BulletinFile->Write(old_content);
  } else {
    WriteHeader(ctx);
  }
  const ColourSet& c = ctx.Colours;
  ctx.BulletinFile->WriteLine(c.Magenta + "Export: " + entry.ExportSummary);
  std::string import_line = c.Cyan + "Import: " + entry.ImportSummary;
  // The reset closes the entry's last coloured line; it is empty in formats without one.
  import_line += c.ClosingReset;
  ctx.BulletinFile->WriteLine(import_line);
  ctx.BulletinFile->WriteLine("");
  ctx.BulletinFile->Sync();
  // The move leaves ctx.BulletinFile null, so the caller alone decides when the file is closed.
  return std::move(ctx.BulletinFile);
}

bool PutTotalsInPlace(RunContext& ctx, std::unique_ptr<os::TextWriter> totals) {
  const std::string name = totals->name();
  // Fetched before Close, for the message in case the owner cannot be kept.
  const std::string owner = ctx.sys.fs->OwnerOf(os::HostPath(ctx.sys, name));
  try {
    totals->Close();
    return true;
  } catch (const os::IoFailure& failure) {
    // Zero means that no system error is known; the text then comes from the DOS code.
    const int error = failure.system_error;
    const std::string where = "the monthly totals file " + os::QuotedHostPath(ctx.sys, name);
    constexpr std::string_view kKept = "; the caller log keeps the month for the next run";
    if (error == os::kOwnerNotKept) {
      ctx.ErrorMessage = "Totals not updated: owner " + owner + " cannot be kept; run as that user";
      // The user is the part before the colon; without a colon find gives npos and the whole text
      // is used.
      ctx.Problem = where + " was not replaced: this run cannot give the new file its owner " +
                    owner + " (or its mode, ACL, attributes); run as " +
                    owner.substr(0, owner.find(':')) + " or root" + std::string(kKept);
    } else if (error == os::kSeveralLinks) {
      ctx.ErrorMessage = "Totals not updated: its other hard links would keep the old entries";
      ctx.Problem = where +
                    " was not replaced: it has other hard links, which would keep the "
                    "old entries" +
                    std::string(kKept);
    } else {
      const std::string reason =
          error != 0 ? os::FileErrorText(error) : os::DosErrorText(failure.code);
      ctx.ErrorMessage = "Totals not updated: " + reason;
      ctx.Problem = where + " could not be put in place: " + reason + std::string(kKept);
    }
    AppendErrorRecordOnce(ctx);
    return false;
  }
}

void RecordBuiltEntry(RunContext& ctx, const MonthEntry& entry) {
  if (!entry.Built) return;
  const std::string_view month = entry.Month;
  // Characters 0 to 2 and 6 to 7 of 11-01-95 give "11-95". Month needs its full MM-DD-YY form, as
  // substr throws when the start lies past the end.
  ctx.ErrorMessage = ctx.ExportBulletinName + " or " + ctx.ImportBulletinName + " not of " +
                     std::string(month.substr(0, 3)) + std::string(month.substr(6, 2)) +
                     ": Monthly Total built from the log";
  ctx.Problem = "the monthly totals of " + std::string(month.substr(0, 3)) +
                std::string(month.substr(6, 2)) +
                " were built from the caller log: the Export or Import bulletin does not end "
                "with that month's totals line";
  AppendErrorRecord(ctx);
}

void SayWhereTotalsWent(RunContext& ctx, const MonthEntry& entry) {
  if (InProgramDirectory(ctx)) return;
  const std::string_view month = entry.Month;
  os::Report(ctx.sys, "the monthly totals of " + std::string(month.substr(0, 3)) +
                          std::string(month.substr(6, 2)) + " were added to " +
                          os::QuotedHostPath(ctx.sys, TotalsFileName(ctx.NetworkName)) +
                          " in the current directory, not in the program's directory " +
                          os::QuotedHostPath(ctx.sys, ctx.ProgramDir) +
                          "; run veskoran in the board's directory or give it -C DIR");
}

void UpdateMonthlyTotals(RunContext& ctx, const MonthEntry& entry) {
  std::unique_ptr<os::TextWriter> totals = WriteMonthlyTotals(ctx, entry);
  // A month already entered gives a null writer, and a failed replacement has made its own record;
  // neither may be reported as an added entry.
  if (!totals || !PutTotalsInPlace(ctx, std::move(totals))) return;
  RecordBuiltEntry(ctx, entry);
  SayWhereTotalsWent(ctx, entry);
}

}  // namespace statusgen
