#include "statusgen/configuration.h"

#include <stdexcept>

#include "statusgen/run_context.h"

void ReadConfiguration(RunContext&) { throw std::logic_error("ReadConfiguration"); }
void ShowSyntaxAndStop(RunContext&) { throw std::logic_error("ShowSyntaxAndStop"); }
void ReportMissingCallerLog(RunContext&) { throw std::logic_error("ReportMissingCallerLog"); }
std::string ConfigurationFileName(const RunContext&) { throw std::logic_error("x"); }
