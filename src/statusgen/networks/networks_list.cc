// Placeholder until the module is written.
#include "statusgen/networks/networks_list.h"

#include <stdexcept>

#include "statusgen/run_context.h"

void WriteNetworksLists(RunContext&) { throw std::logic_error("WriteNetworksLists"); }
void AppendNetworksListError(RunContext&, std::string_view) { throw std::logic_error("AppendNetworksListError"); }
