// Placeholder until the module is written.
#include "statusgen/bulletins/last_mail_bulletin.h"

#include <stdexcept>

#include "statusgen/run_context.h"

void WriteLastMailBulletin(RunContext&) { throw std::logic_error("WriteLastMailBulletin"); }
