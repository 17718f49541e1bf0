// One Export or Import bulletin per network of the networks list file, each
// over that network's conferences only, written after the pass bulletin.
#pragma once

#include "statusgen/networks/networks_error_file.h"

struct RunContext;

// Reads NetworksListFile from its start and writes, block by block, the
// bulletins of the running pass (EXPORT: paths in the Export pass, IMPORT:
// paths in the Import pass). Relies on the sorted ConferenceTable and the
// ColourSet the pass left.
void WriteNetworksLists(RunContext& ctx);
