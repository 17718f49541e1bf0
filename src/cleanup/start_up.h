// The clean-up's start-up: the command line, the log, the free space and
// the temporary file are checked, and the working screen is drawn.
#pragma once

#include "cleanup/cleanup_context.h"

namespace cleanup {

void CleanupStartUp(CleanupContext& ctx);

// WorkLine := the size in bytes of the file at LogPath, in decimal; "0"
// when there is none.
void GetLogSize(CleanupContext& ctx);

}  // namespace cleanup
