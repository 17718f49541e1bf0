/*
 * Derives paths, the log argument and the filter's facts from the state record, without changing
 * it.
 */
#include "cleanup/cleanup_context.h"

#include "text/cp437.h"
#include "text/text_helpers.h"

namespace cleanup {

std::string ShownLogPath(const CleanupContext& ctx) {
  return text::Utf8ToCp437ForScreen(ctx.LogPath);
}

// Nothing is put between the two parts, so LogDir has to end in its own separator.
std::string TempLogPath(const CleanupContext& ctx) { return ctx.LogDir + "LOG.$$$"; }

bool HasLogArgument(const CleanupContext& ctx) {
  // The size is tested first, because an empty list has no element 0.
  return !ctx.Arguments.empty() && !ctx.Arguments[0].empty();
}

text::ShortText<79> LogArgument(const CleanupContext& ctx) {
  if (!HasLogArgument(ctx)) return {};
  return text::ShortText<79>(text::UpperCase(ctx.Arguments[0]));
}

FilterFacts FactsOf(const CleanupContext& ctx) {
  FilterFacts facts;
  facts.export_pass = ctx.ExportPass;
  facts.marker = ctx.CountMarker;
  facts.today = ctx.TodayDate;
  facts.log_date = ctx.FirstDate;
  return facts;
}

}  // namespace cleanup
