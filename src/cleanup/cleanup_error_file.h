// DRIMBLET.ERR in the current directory: the clean-up's error file, only
// ever appended to. A new file starts with a line of 63 "*"; every record
// is closed by another.
#pragma once

#include <memory>

#include "cleanup/cleanup_context.h"

namespace cleanup {

extern const char* const kCleanupErrorFileName;
extern const std::string kCleanupErrorRule;

// Opens the error file for appending, creating it with its first rule line
// when it cannot be read. A failure throws IoFailure.
std::unique_ptr<os::TextWriter> OpenCleanupErrorFile(CleanupContext& ctx);

// One record: ErrorMessage with the start's date and time, the command line,
// and whether the log is still as it was.
void AppendCleanupErrorRecord(CleanupContext& ctx);

}  // namespace cleanup
