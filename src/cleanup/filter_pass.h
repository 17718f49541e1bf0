// One pass over the caller log up to its first line dated today. The first
// (export) pass copies the head and the cleaned old lines into the new log
// and ends them with the export summary block; the second (import) pass
// adds the import block and today's part unchanged, then rewrites the log.
#pragma once

#include "cleanup/cleanup_context.h"

void FilterPass(CleanupContext& ctx);

// After the export pass: whether the import pass can be replayed from what
// the export pass foresaw (Forecast), instead of reading the log again.
bool ImportPassReplays(const CleanupContext& ctx);
// The import pass from the forecast, ending as FilterPass does: the import
// block, today's part (read from where the export pass stopped) and the
// rewrite.
void ReplayImportPass(CleanupContext& ctx);

// LineCounter at column 33 of the status row. A pass draws it every 1024
// lines, and before anything else is drawn there, so the screen is always
// the same as if it were drawn after every line.
void ShowLineCounter(CleanupContext& ctx);
