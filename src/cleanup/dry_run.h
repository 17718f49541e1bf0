// drimblet --dry-run: everything up to the rewrite is done as in a real run,
// the new log complete in LOG.$$$; then, instead of replacing the log, the
// new log is measured and removed. The log stays byte for byte as it was,
// and the size report shows what the real run would show.
#pragma once

#include <cstdint>

#include "cleanup/cleanup_context.h"

namespace cleanup {

// In place of the rewrite: EndLines and EndSizeText of the new log, the
// figures (DryRun in the record), and LOG.$$$ removed. The log is not touched.
void FinishDryRun(CleanupContext& ctx);

// Compares the old log with the new one, line by line in one reading of
// each: a line of the old part is kept when the new log's cleaned part holds
// it next (in order), folded when it is a count line, dropped otherwise.
DryRunFigures CompareOldAndNewLog(CleanupContext& ctx, os::TextReader& old_log,
                                  os::TextReader& new_log);

// The rows under the size report: the log left as it was, and the figures.
void ShowDryRunFigures(CleanupContext& ctx);

}  // namespace cleanup
