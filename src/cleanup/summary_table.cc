#include "cleanup/summary_table.h"

#include <string>
#include <utility>
#include <vector>

#include "cleanup/cleanup_stops.h"
#include "cleanup/filter_pass.h"
#include "cleanup/rewrite.h"
#include "platform/diagnostics.h"
#include "platform/failures.h"
#include "platform/fixed_quicksort.h"
#include "platform/text_helpers.h"

namespace {
auto NamesOf(const SummaryTable& summary) {
  return [&summary](int slot) { return summary.Names[slot].view(); };
}
}  // namespace

void ClearSummary(SummaryTable& summary) {
  for (auto& name : summary.Names) name.Clear();
  summary.Counts.fill(0);
  summary.Used = 0;
  summary.Index.Clear();
}

void ZeroSummaryCounts(SummaryTable& summary) { summary.Counts.fill(0); }

int FindSummarySlot(const SummaryTable& summary, std::string_view name) {
  return summary.Index.Find(name, NamesOf(summary));
}

void AddToSummary(CleanupContext& ctx, SummaryTable& summary, std::string_view name,
                  std::optional<std::int32_t> count) {
  // The first slot of an equal name, as a search from slot 1 would find it.
  int slot = summary.Index.Find(name, NamesOf(summary));
  if (slot == 0) {
    if (summary.Used == kSummarySlots) {
      // The table holds no more; cleaning a part of the log would lose counts.
      ctx.ErrorMessage = "More than 1500 conferences in " + ctx.LogPath;
      ctx.Problem = "more than 1500 conferences in the caller log " +
                    QuotedHostPath(ctx.sys, ctx.LogPath) + "; the log was not cleaned";
      ShowLineCounter(ctx);
      FatalCleanupStop(ctx);
    }
    slot = ++summary.Used;
    summary.Names[slot] = name;
    summary.Index.Add(summary.Names[slot].view(), slot, NamesOf(summary));
  }
  if (count) {
    std::int32_t sum = 0;
    if (__builtin_add_overflow(summary.Counts[slot], *count, &sum)) {
      throw ArithmeticOverflow("count of " + std::string(name));
    }
    summary.Counts[slot] = sum;
  }
}

void SortSummary(SummaryTable& summary) {
  if (summary.Used < 2) return;
  std::vector<std::string> keys(static_cast<std::size_t>(summary.Used) + 1);
  for (int slot = 1; slot <= summary.Used; ++slot) keys[slot] = UpperCase(summary.Names[slot]);
  FixedQuicksort(keys, summary.Used, [&summary](int a, int b) {
    std::swap(summary.Names[a], summary.Names[b]);
    std::swap(summary.Counts[a], summary.Counts[b]);
  });
  summary.Index.Clear();
  for (int slot = 1; slot <= summary.Used; ++slot) {
    summary.Index.Add(summary.Names[slot].view(), slot, NamesOf(summary));
  }
}

void WriteSummary(CleanupContext& ctx) {
  std::string dated = (ctx.PrevDate.empty() ? ctx.FirstDate : ctx.PrevDate) + " ";
  dated += ctx.PrevTime.view();
  const SummaryTable& summary = ctx.Summary;
  // Dated FIDO run lines with the clean-up's mark, read as one run.
  auto run_line = [&dated](const char* text) {
    return dated + " " + text + " " + std::string(kCleanupMark);
  };
  WriteNewLogLine(ctx, run_line(ctx.ExportPass ? kExportRunText : kImportRunText));
  std::string indent = Blanks(ctx.ExportPass ? 9 : 6);
  for (int slot = 1; slot <= summary.Used; ++slot) {
    Con(ctx).GoTo(33, ctx.StatusRow);
    Con(ctx).Write(Decimal(slot));
    std::string line = indent + Decimal(summary.Counts[slot]);
    line += ctx.CountMarker.view();
    line += summary.Names[slot].view();
    WriteNewLogLine(ctx, line + ".");
  }
  WriteNewLogLine(ctx, run_line(ctx.ExportPass ? kExportEndText : kImportEndText));
}
