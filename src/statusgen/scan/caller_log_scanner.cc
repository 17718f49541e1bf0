// Placeholder until the module is written.
#include "statusgen/scan/caller_log_scanner.h"

#include <stdexcept>

#include "statusgen/run_context.h"

const char* const kExportMarker = " Msg(s)from area: ";
const char* const kImportMarker = " messages imported to area ";
void ScanCallerLog(RunContext&) { throw std::logic_error("ScanCallerLog"); }
void ParseCountLine(RunContext&) { throw std::logic_error("ParseCountLine"); }
