// The monthly totals bulletin: one entry per month, repeating the period
// totals lines of the Export and Import bulletins of the month ended.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "os/text_file.h"
#include "text/short_text.h"

namespace statusgen {

struct RunContext;

// RIME.TOT for Rime, NO_NAME.TOT without letters; no directory part.
std::string TotalsFileName(std::string_view network_name);

// The next-to-last line of a bulletin without its leading blanks; empty for
// a bulletin of fewer than two lines. False when the file does not open.
bool ReadSummaryText(RunContext& ctx, std::string_view bulletin_path,
                     text::ShortText<200>& summary);

// True when `summary` is a period totals line (as ParsePeriodTotalsLine
// reads one, colour codes aside) whose dates both lie in the month of
// `month_date`.
bool IsTotalsLineOf(std::string_view summary, std::string_view month_date);

// The entry of one month.
struct MonthEntry {
  text::ShortText<8> Month;  // a date of the month (MM-DD-YY), which names it
  text::ShortText<200> ExportSummary, ImportSummary;
  bool Built = false;  // a summary was built from the log
};

// The entry for the month of `month_date`, the log still holding it in its
// first `lines` lines. Each summary is copied from its bulletin when that
// ends with a totals line of the month; a bulletin missing, cut short, or
// written after the month ended gives instead the totals line built from
// those lines of the log, in the same layout.
MonthEntry PrepareMonthEntry(RunContext& ctx, std::string_view month_date, std::int32_t lines);

// The totals file with the entry appended (created with its header first),
// written whole beside the file and forced to the disk, but not yet in its
// place: PutTotalsInPlace puts it there. Nothing when the file already holds an entry
// of that month.
std::unique_ptr<os::TextWriter> WriteMonthlyTotals(RunContext& ctx, const MonthEntry& entry);
// True when one of the Export lines of a totals file's `content` is a
// totals line of the month of `month_date`, whatever the file's line ends.
bool HoldsEntryOf(std::string_view content, std::string_view month_date);

// Puts the totals file that WriteMonthlyTotals wrote in its place. False
// when it cannot be (its owner cannot be kept, it has other hard links, the
// system keeps it, the rename fails): the old file is then as it was, with
// a record saying why.
bool PutTotalsInPlace(RunContext& ctx, std::unique_ptr<os::TextWriter> totals);
// The record of an entry built from the log.
void RecordBuiltEntry(RunContext& ctx, const MonthEntry& entry);
// The totals file lies in the current directory. After an entry was added
// there while that is not the program directory (the board's), one line on
// standard error names the file it went to, since the board's own totals
// file then misses the month.
void SayWhereTotalsWent(RunContext& ctx, const MonthEntry& entry);
// All three at once: the entry added, recorded when built, and where it went.
void UpdateMonthlyTotals(RunContext& ctx, const MonthEntry& entry);

}  // namespace statusgen
