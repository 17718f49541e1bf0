// Placeholder until the module is written.
#include "statusgen/bulletins/empty_bulletins.h"

#include <stdexcept>

#include "statusgen/run_context.h"

void WriteEmptyBulletins(RunContext&) { throw std::logic_error("WriteEmptyBulletins"); }
void LayOutEmptyBulletin(RunContext&) { throw std::logic_error("LayOutEmptyBulletin"); }
void WriteEmptyBulletin(RunContext&) { throw std::logic_error("WriteEmptyBulletin"); }
