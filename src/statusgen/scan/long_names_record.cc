/*
 * Turns the scan's note of long names into two texts in the run context, a short one in
 * ErrorMessage and a full one in Problem, both set before AppendErrorRecord is called.
 */
#include "statusgen/scan/long_names_record.h"

#include <string>

#include "os/diagnostics.h"
#include "statusgen/error_log.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

void RecordLongNames(RunContext& ctx) {
  const LongNames& note = ctx.LongCountNames;
  if (note.lines == 0) return;
  const std::string lines = text::Decimal(note.lines);
  const std::string line = text::Decimal(note.first_line);
  // The name comes last, where the record's width may cut it; standard
  // error has it whole.
  ctx.ErrorMessage =
      "Area name over 23 chars: " +
      (note.lines == 1 ? "1 line, line " + line : lines + " lines, first line " + line) + ": " +
      note.first_name;
  // Noun and verb take opposite endings: one line gives "1 count line ... names", three give "3
  // count lines ... name".
  ctx.Problem = lines + (note.lines == 1 ? " count line" : " count lines") + " of the caller log " +
                os::QuotedHostPath(ctx.sys, ctx.CallerLogPath) +
                (note.lines == 1 ? " names" : " name") +
                " an area of more than 23 characters, counted nowhere or under a name cut "
                "at an earlier \".\"; the first, line " +
                line + ": \"" + note.first_name + "\"";
  AppendErrorRecord(ctx);
}

}  // namespace statusgen
