// GORVENT.ERR: the append-only error file of the networks list, in the
// program directory, for blocks whose bulletin could not be written.
#pragma once

#include <string_view>

namespace statusgen {

struct RunContext;

// Appends one record with the current ErrorMessage; `list_file` is the
// networks list file the record asks the sysop to check. A file that did
// not exist yet starts with a separator line. A message recorded already
// in this run is not recorded again (once_per_run.h).
void AppendNetworksListError(RunContext& ctx, std::string_view list_file);

}  // namespace statusgen
