#include "statusgen/program_flow.h"

#include <stdexcept>

#include "statusgen/run_context.h"

void StartUp(RunContext&) { throw std::logic_error("StartUp"); }
void FindProgramDir(RunContext&) { throw std::logic_error("FindProgramDir"); }
void RunPass(RunContext&) { throw std::logic_error("RunPass"); }
int RunStatusGenerator(RunContext&) { throw std::logic_error("RunStatusGenerator"); }
