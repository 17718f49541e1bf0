// Placeholder until the module is written.
#include "statusgen/rollover/archiving.h"

#include <stdexcept>

#include "statusgen/run_context.h"

void RollOver(RunContext&) { throw std::logic_error("RollOver"); }
RunResult RunArchiver(RunContext&, std::string_view, std::string_view) { throw std::logic_error("RunArchiver"); }
bool ArchiveCallerLog(RunContext&, std::string_view) { throw std::logic_error("ArchiveCallerLog"); }
bool ArchiveBulletins(RunContext&, std::string_view) { throw std::logic_error("ArchiveBulletins"); }
