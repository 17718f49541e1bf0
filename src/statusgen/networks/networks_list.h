// One Export or Import bulletin per network of the networks list file.
#pragma once

#include <string_view>

struct RunContext;

void WriteNetworksLists(RunContext& ctx);
// Appends one GORVENT.ERR record with the current ErrorMessage.
void AppendNetworksListError(RunContext& ctx, std::string_view list_file);
