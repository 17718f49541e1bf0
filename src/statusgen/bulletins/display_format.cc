// Placeholder until the module is written.
#include "statusgen/bulletins/display_format.h"

#include <stdexcept>

#include "statusgen/run_context.h"

const char* const kColumnHeaderTemplate = "";
bool IsDisplayFormatName(std::string_view) { throw std::logic_error("IsDisplayFormatName"); }
void SelectDisplayFormat(RunContext&) { throw std::logic_error("SelectDisplayFormat"); }
