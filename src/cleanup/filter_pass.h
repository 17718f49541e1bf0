// One pass over the caller log up to its first line dated today. The first
// (export) pass copies the head and the cleaned old lines into the new log
// and ends them with the export summary block; the second (import) pass
// adds the import block and today's part unchanged, then rewrites the log.
#pragma once

#include "cleanup/cleanup_context.h"

namespace cleanup {

void FilterPass(CleanupContext& ctx);

}  // namespace cleanup
